// The player's persistent choices: sound, name, match options and the tips cursor, each read from
// and written to the engine's settings store at once; nothing is kept here. An option never stored
// reads 0, and its getter then stores the default and returns it; so it does for a stored value
// that is not one of the option's.
#pragma once

#include <iterator>
#include <string>
#include <string_view>

#include "rules/GameVocabulary.h"
#include "rules/QVCSinglePlayerSettings.h"
#include "rules/QVCObject.h"

class QVCSettingManager : public QVCObject, public QVCSinglePlayerSettings {
public:
    static constexpr int kNumberOfTips = 13;
    // After the thirteen, one page per house rule in the rules' order, in the tour while the rule
    // is on in the store.
    static constexpr int kNumberOfHouseRuleTips = static_cast<int>(std::size(kHouseRuleEntries));

    static QVCSettingManager* getInstance();

    bool isSoundOn();
    void setSound(bool on);
    // The new state.
    bool toggleSound();

    // The stored name; when none is stored, the localised default name, which is stored first.
    std::string getUserName(std::string* out = nullptr) override;
    void setUserName(std::string_view name);

    GameSinglePlayerMode getSinglePlayerMode() override;
    void setSinglePlayerMode(GameSinglePlayerMode mode);
    GameDrawMode getDrawMode() override;
    void setDrawMode(GameDrawMode mode);
    GameWinConditionType getWinCondition() override;
    void setWinCondition(GameWinConditionType condition);
    // The target kept for the stored win condition: each condition remembers its own.
    GameTypeDetails getTypeDetails() override;
    void setTypeDetails(GameTypeDetails target);
    // The stored strength, or the expert while the expert computers option is on.
    GameComplexity getGameComplexity() override;
    // A strength of the option's values; the expert turns the expert computers option on.
    void setGameComplexity(GameComplexity complexity);
    void setExpertComputers(bool on);
    GameTwisterMode getTwisterMode() override;
    void setTwisterMode(GameTwisterMode mode);
    HouseRules getHouseRules() override;
    void setHouseRules(const HouseRules& rules);

    // Move the tips cursor one step, wrapping over the 13 tips and the pages of the house rules
    // that are on, and return where it lands.
    int getAndUpdateNextTip();
    int getAndUpdatePrevTip();
    bool isShowTipsToUser();
    void storeTipsStatus(bool show);
    // Whether the table still owes a newcomer the line on how to play a card; once shown, never again.
    bool isPlayHintDue();
    void storePlayHintShown();
    LanguageTypes getLanguageType();
    void setLanguageType(LanguageTypes language);

    // Any player's option, as the typed getters and setters above read and write theirs: the
    // stored value, or its default stored (and flushed) in place of a missing one or one outside
    // its values (logged); a new value, flushed.
    static std::int32_t readOption(const StoredOption& option);
    static void writeOption(const StoredOption& option, std::int32_t value);

    // Options of a tryout match; the stored settings are not touched.
    GameWinConditionType getRandomWinCondition() override;
    GameTypeDetails getRandomTypeDetailsWithWinCondition(GameWinConditionType condition) override;
    GameDrawMode getRandomDrawMode() override;
    GameTwisterMode getRandomTwisterMode() override;

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    QVCSettingManager() = default;

    // Every one of the thirteen; a house rule's page while the rule is on.
    static bool isTipInTour(int tip);
    static void storeDefault(std::string_view key, std::int32_t value);
    static void writeAndFlush(std::string_view key, std::int32_t value);
};
