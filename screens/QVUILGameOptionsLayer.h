// The match options as a column of option rows under a heading, one for each row of the table of
// options (screens/GameOptionValues.h). Before a match it is a
// screen of its own with editable rows, a back button to the menu, a continue button that
// starts a match with what is stored, and buttons to the house rules and the comfort screen on
// either side of the heading; during a match it is a read-only overlay whose continue
// button closes it and tells the game screen. The screen stores nothing itself: the rows do.
#pragma once

#include <string>

#include "screens/GameOptionValues.h"
#include "screens/QVUIMenuToggleBtn.h"
#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

namespace engine {
class Scene;
}

// What sits under the read-only overlay: told once, when the overlay has closed.
class GameOptionsLayerDelegate {
public:
    virtual void onGameOptionsDismissed() = 0;

protected:
    virtual ~GameOptionsLayerDelegate() = default;
};

class QVUILGameOptionsLayer : public QVUILBaseLayer, public MenuToggleBtnProtocol, public ButtonDelegate {
public:
    static constexpr int kModeNewSinglePlayerGame = 1;
    static constexpr int kModeExistingSinglePlayerGame = 3;

    // Each row's tag is its option's, from the table of options.
    static constexpr int kComplexityTag = gameOptionRow(kGameOptionComplexity)->tag;
    static constexpr int kWinConditionTag = gameOptionRow(kGameOptionWinCondition)->tag;
    static constexpr int kWinTypeTag = gameOptionRow(kGameOptionWinType)->tag;
    static constexpr int kTwisterModeTag = gameOptionRow(kGameOptionTwisterMode)->tag;
    static constexpr int kDrawModeTag = gameOptionRow(kGameOptionDrawMode)->tag;
    static constexpr int kNoOfPlayersTag = gameOptionRow(kGameOptionNoOfPlayers)->tag;
    static constexpr int kBackTag = 18;
    static constexpr int kContinueTag = 19;
    static constexpr int kComfortTag = 20;
    static constexpr int kHouseRulesTag = 21;
    static constexpr int kChildZ = 100;

    // The options screen: a new scene with a new layer for a new match.
    static engine::Scene* scene();
    static QVUILGameOptionsLayer* createForNewSinglePlayerGame();
    // The read-only overlay on a match. The delegate is not owned; it outlives the overlay.
    static QVUILGameOptionsLayer* createInInfoForExistingSinglePlayerGame(GameOptionsLayerDelegate* delegate);

    void menuToggled(QVUIMenuToggleBtn* toggle) override;
    void onGameButtonClick(QVUIGameButton* button) override;
    // Nothing here reacts to touches once the screen is on its way out.
    void removeAllTouchDispatcher();

    int mode() const { return mode_; }

protected:
    ~QVUILGameOptionsLayer() override = default;
    bool initForNewSinglePlayerGame();
    bool initInInfoForExistingSinglePlayerGame(GameOptionsLayerDelegate* delegate);

private:
    void commonInit();
    void addRow(const GameOptionRow& option, float y);
    void addButton(int tag, const char* picture, const char* glow);
    enum class Corner { TopLeft, TopRight };
    // A pill with its label in a top corner: the way to a screen of stored options.
    void addCornerButton(int tag, const char* labelKey, std::string& label, Corner corner);

    GameOptionsLayerDelegate* delegate_ = nullptr;  // null before a match; not owned
    int mode_ = kModeNewSinglePlayerGame;
    // The corner buttons' labels, which the buttons do not copy.
    std::string comfortText_;
    std::string houseRulesText_;
};
