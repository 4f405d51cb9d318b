// The in-game menu's captions and the question before leaving, in the host's language of this
// binary (one binary in English, one in German): the words the player reads, and their room at
// the smallest family, a wide window and the largest family, where nothing may leave the window
// or run into the next piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "drive/FocusTargets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "screens/ButtonCaption.h"
#include "screens/LeaveQuestion.h"
#include "screens/QVUILSinglePlayerInGameMenu.h"
#include "services/ComfortOptions.h"
#include "services/QVCSettingManager.h"
#include "tests/screens/Present.h"
#include "tests/screens/StandInTable.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"

namespace {

using Menu = QVUILSinglePlayerInGameMenu;
using screentest::StandInTable;
using testsupport::ScreenFixture;

// The two sets below fill these members by position, and all seven have the same type, so a
// swapped pair would compile and only show up as a failing comparison. A new member needs its word
// at the same place in both sets.
struct Words {
    const char *options, *scores, *soundOn, *soundOff, *giveUp, *giveUpYes, *no;
};
constexpr bool kGerman = std::string_view(SPECTRA_TEST_LANGUAGE) == "de";
constexpr Words kWords = kGerman ? Words{"Optionen", "Punkte", "Ton an", "Ton aus", "Dieses Spiel aufgeben?", "Aufgeben",
                                         "Weiterspielen"}
                                 : Words{"Options", "Scores", "Sound on", "Sound off", "Give up this match?", "Give up",
                                         "Keep playing"};

// The caption hangs under the round button itself, so the button goes through present first and
// the label found on it second.
const engine::Label* captionOf(const engine::Node* button) {
    return screentest::present(dynamic_cast<const engine::Label*>(screentest::present(button, "a round button")
                                                                      ->getChildByTag(kButtonCaptionTag)),
                               "a caption");
}
std::string textOf(const engine::Node* node) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label ? label->getString() : "(no label)";
}
// Each edge may overstep by half a unit. Used on a piece in a panel and then on the panel in the
// window, the slack adds up to at most one unit.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - 0.5f && inner.maxX() <= outer.maxX() + 0.5f &&
           inner.minY() >= outer.minY() - 0.5f && inner.maxY() <= outer.maxY() + 0.5f;
}

class MenuWords : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        QVCSettingManager::getInstance()->setSound(true);
        fixture.loadSheets();
        fixture.game.runScene(StandInTable::scene());
        menu = fixture.screen<StandInTable>()->openMenu();
        fixture.game.step();
    }
    engine::Node* child(int tag) const { return menu->getChildByTag(tag); }

    ScreenFixture fixture{GetParam()};
    Menu* menu = nullptr;
};

TEST_P(MenuWords, EachRoundButtonIsCaptionedWithinItsRoom) {
    const engine::Rect window{0.0f, 0.0f, GetParam().width, GetParam().height};
    // The tag and the word do not share a name in the first pair: the button tagged kObjectiveTag
    // carries the word for the options.
    const struct {
        int tag;
        const char* words;
    } rounds[] = {{Menu::kObjectiveTag, kWords.options}, {Menu::kScoreTag, kWords.scores}, {Menu::kSoundTag, kWords.soundOn}};
    // The rightmost edge among the three middle buttons is the left limit for every caption. With
    // edges at 300, 310 and 305 it is 310, and each caption must lie between that and the left
    // edge of its own round button.
    float middleRight = 0.0f;
    for (int tag : {Menu::kResumeTag, Menu::kRestartTag, Menu::kAbandonTag})
        middleRight = std::max(middleRight, worldRectOf(child(tag)).maxX());
    for (const auto& round : rounds) {
        const engine::Label* caption = captionOf(child(round.tag));
        EXPECT_EQ(caption->getString(), round.words);
        const engine::Rect box = worldRectOf(caption);
        EXPECT_TRUE(inside(box, window)) << round.words;
        EXPECT_GT(box.minX(), middleRight) << round.words;
        EXPECT_LT(box.maxX(), worldRectOf(child(round.tag)).minX()) << round.words;
        // A caption always overlaps itself, so its own tag is skipped. The other two are compared,
        // which tests each pair from both sides.
        for (const auto& other : rounds) {
            if (other.tag == round.tag) continue;
            EXPECT_FALSE(box.intersectsRect(worldRectOf(captionOf(child(other.tag))))) << round.words << " / " << other.words;
        }
    }
    // The caption is looked up again after the tap, so the check holds whether the button changes
    // its label or replaces it.
    fixture.game.tap(child(Menu::kSoundTag)->worldCentre());
    EXPECT_EQ(captionOf(child(Menu::kSoundTag))->getString(), kWords.soundOff);
}

TEST_P(MenuWords, TheQuestionBeforeGivingUpFitsItsPanel) {
    // The option is written after the menu was built in SetUp, just before the tap that needs it.
    // The question is then expected as a child of the menu straight after the tap.
    QVCSettingManager::writeOption(kAskBeforeLeavingOption, kComfortOn);
    fixture.game.tap(child(Menu::kAbandonTag)->worldCentre());
    const auto* question = dynamic_cast<const LeaveQuestion*>(child(Menu::kQuestionTag));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(textOf(question->getChildByTag(LeaveQuestion::kTextTag)), kWords.giveUp);
    // The words of the answers lie one level deeper than the question's own text: the tag finds
    // the button on the question, and kLabelTag finds the label on that button.
    const auto labelOf = [question](int tag) { return question->getChildByTag(tag)->getChildByTag(QVUIGameButton::kLabelTag); };
    EXPECT_EQ(textOf(labelOf(LeaveQuestion::kYesTag)), kWords.giveUpYes);
    EXPECT_EQ(textOf(labelOf(LeaveQuestion::kNoTag)), kWords.no);

    const engine::Rect window{0.0f, 0.0f, GetParam().width, GetParam().height};
    // The pieces are held against the panel and the panel against the window, so the two checks
    // together keep the text and both answers on the screen.
    const engine::Rect panel = worldRectOf(question->getChildByTag(LeaveQuestion::kPanelTag));
    EXPECT_TRUE(inside(panel, window));
    const engine::Rect text = worldRectOf(question->getChildByTag(LeaveQuestion::kTextTag));
    const engine::Rect yes = worldRectOf(question->getChildByTag(LeaveQuestion::kYesTag));
    const engine::Rect no = worldRectOf(question->getChildByTag(LeaveQuestion::kNoTag));
    for (const engine::Rect& piece : {text, yes, no}) EXPECT_TRUE(inside(piece, panel));
    EXPECT_FALSE(yes.intersectsRect(no));
    EXPECT_FALSE(text.intersectsRect(yes) || text.intersectsRect(no));
}

// The middle size is the wide one: 1280 by 800 is 1.6 to 1, against 1.5 for the smallest and about
// 1.33 for the largest.
INSTANTIATE_TEST_SUITE_P(Windows, MenuWords,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{1280, 800}, engine::Size{2048, 1536}));

}  // namespace
