// The game from the keyboard on the headless game, through the director's key entry only: the
// focus order of the menu, the options and the screens of stored options, the ring shown by a key
// and hidden by a touch, a whole match from the menu back to the menu, a card that cannot be
// played refused as a drop is, and the colour chooser by digits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drive/FocusRing.h"
#include "drive/FocusTargets.h"
#include "drive/KeyboardFocus.h"
#include "drive/TableMoves.h"
#include "engine/Director.h"
#include "engine/Key.h"
#include "engine/SceneTransition.h"
#include "engine/core/Random.h"
#include "rules/QVCCardInfo.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/QVUILStoredOptionsLayer.h"
#include "services/ComfortOptions.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"

namespace {

using engine::Key;
using Menu = QVUILSinglePlayerMenuLayer;
using StoredOptions = QVUILStoredOptionsLayer;
using Options = QVUILGameOptionsLayer;
using Table = QVUILSinglePlayerGameLayer;

// A fast-forwarded game's frames, as the demo's test steps them: an hour of game time at most.
constexpr float kStep = 1.0f / 20.0f;
constexpr int kMostFrames = 20 * 60 * 60;

// The headless game at the smallest family with the keyboard focus installed, two players
// drawing and then playing, over three rounds.
class KeysGame {
public:
    explicit KeysGame(std::uint64_t seed = 5) {
        QVCSettingManager* settings = QVCSettingManager::getInstance();
        settings->setSound(false);
        settings->setSinglePlayerMode(kGameMode2Players);
        settings->setDrawMode(kGameDrawModeDrawAndPlay);
        settings->setWinCondition(kGameWinConditionRounds);
        settings->setTypeDetails(kGameRounds3);
        engine::random::seed(seed);
        fixture.launch();
        focus.install();
    }

    static void press(Key key, engine::KeyStroke stroke = engine::KeyStroke::Press) {
        engine::Director::shared().dispatchKey(key, stroke);
    }
    void step(int frames = 1) { fixture.game.step(frames, kStep); }
    // Past the screen's transition.
    void settle() {
        for (int i = 0; i < 60 && (!fixture.showing() || dynamic_cast<engine::SceneTransition*>(fixture.game.runningScene())); ++i)
            step();
    }
    Table* table() const { return fixture.screen<Table>(); }
    // Tab until the focus is on the node; false when Tab never reaches it.
    bool tabTo(const engine::Node* node) {
        for (int i = 0; i < 40 && focus.focused() != node; ++i) press(Key::Tab);
        return node && focus.focused() == node;
    }
    int focusedTag() const { return focus.focused() ? focus.focused()->getTag() : -1; }

    // One key for the human's seat, as a player who follows the hint would press it: the board
    // tabbed to and pressed, a colour by its digit, the hinted card played, else pass, else draw.
    // Nothing while the human has nothing to do.
    struct Counts {
        int plays = 0, draws = 0, passes = 0, colours = 0, boards = 0;
        int ringOnTheHint = 0;  // hints whose card the ring framed on the running scene
    };
    void playAsHinted(Table* at, Counts& counts, Key colourKey = Key::Digit1) {
        const TableMoves moves = movesOn(at);
        if (moves.board) {
            if (tabTo(moves.board)) {
                press(Key::Enter);
                ++counts.boards;
            }
        } else if (moves.chooser) {
            press(colourKey);
            ++counts.colours;
        } else if (at->isHumanToMove()) {
            press(Key::H);
            if (dynamic_cast<QVUICardLayer*>(focus.focused())) {
                if (focus.ring()->target() == focus.focused() && focus.ring()->getParent() == fixture.game.runningScene())
                    ++counts.ringOnTheHint;
                press(Key::Enter);
                ++counts.plays;
            } else if (moves.pass) {
                press(Key::P);
                ++counts.passes;
            } else if (moves.pile) {
                press(Key::D);
                ++counts.draws;
            }
        }
    }

    // From the menu into a match by keys, then turns as hinted until `until` holds at the human's
    // turn; false when the match never came to it.
    bool playUntil(const std::function<bool(Table*)>& until) {
        Counts counts;
        for (int frame = 0; frame < kMostFrames; ++frame) {
            if (Menu* menu = fixture.screen<Menu>()) {
                if (tabTo(menu->getChildByTag(Menu::kQuickPlayTag))) press(Key::Enter);
            } else if (Table* at = table()) {
                if (at->isHumanToMove() && until(at)) return true;
                playAsHinted(at, counts);
            }
            step();
        }
        return false;
    }

    testsupport::ScreenFixture fixture{{480, 320}};
    KeyboardFocus focus;
};

std::vector<QVUICardLayer*> handOf(Table* table) {
    std::vector<QVUICardLayer*> hand;
    for (engine::Ref* item : *table->cardLayerDisplayedForPlayer(table->localPlayerId()))
        hand.push_back(static_cast<QVUICardLayer*>(item));
    return hand;
}

bool playable(Table* table, const QVUICardLayer* card) {
    for (const QVUICardLayer* open : movesOn(table).playable)
        if (open == card) return true;
    return false;
}

// A card of the human's that takes touches and that this test wants, or null.
QVUICardLayer* handCard(Table* table, const std::function<bool(Table*, QVUICardLayer*)>& wanted) {
    for (QVUICardLayer* card : handOf(table))
        if (card->isRegisteredForTouches() && wanted(table, card)) return card;
    return nullptr;
}

// Right along the hand until the focus is on the card (the first Right only shows the ring).
bool focusWithArrows(KeysGame& game, const engine::Node* card) {
    for (int i = 0; i < 40 && game.focus.focused() != card; ++i) KeysGame::press(Key::Right);
    return game.focus.focused() == card;
}

TEST(KeyboardFocusTest, TabWalksTheMenuTheOptionsAndTheScreensOfStoredOptionsInReadingOrder) {
    const std::vector<int> storedOptionsOrder = {StoredOptions::rowTag(0), StoredOptions::rowTag(1),
                                                 StoredOptions::rowTag(2), StoredOptions::rowTag(3),
                                                 StoredOptions::rowTag(4), StoredOptions::rowTag(5),
                                                 StoredOptions::kBackTag};
    struct Case {
        const char* screen;
        int wayIn;  // the button on the screen before that Enter presses; -1 for the first screen
        std::vector<int> order;
        // A screen of stored options: Enter on its second row stores this option's next value, and
        // the back key leads to the options again.
        const StoredOption* secondRow = nullptr;
        std::int32_t entered = 0;
    };
    const Case cases[] = {
        {"menu", -1,
         {Menu::kQuickPlayTag, Menu::kHelpTag, Menu::kCustomiseTag, Menu::kCreditsTag, Menu::kStatsTag,
          Menu::kSoundTag}},
        {"options", Menu::kCustomiseTag,
         {Options::kHouseRulesTag, Options::kComfortTag, Options::kComplexityTag, Options::kNoOfPlayersTag,
          Options::kDrawModeTag, Options::kWinConditionTag, Options::kWinTypeTag, Options::kTwisterModeTag,
          Options::kBackTag, Options::kContinueTag}},
        {"comfort", Options::kComfortTag, storedOptionsOrder, &kPlayGestureOption, kComfortPlayByTap},
        {"house-rules", Options::kHouseRulesTag, storedOptionsOrder, &kHouseRuleJumpInOption, kHouseRuleOn},
    };
    KeysGame game;
    for (const Case& c : cases) {
        if (c.wayIn >= 0) {
            ASSERT_TRUE(game.tabTo(game.fixture.button(c.wayIn))) << c.screen;
            KeysGame::press(Key::Enter);
            game.step();
            game.settle();
        }
        ASSERT_NE(game.fixture.showing(), nullptr);
        ASSERT_STREQ(game.fixture.showing()->name, c.screen);
        // The first key shows the ring on the first node; every Tab after it moves on, round again.
        std::vector<int> walked;
        for (std::size_t i = 0; i <= c.order.size(); ++i) {
            KeysGame::press(Key::Tab);
            walked.push_back(game.focusedTag());
        }
        std::vector<int> expected = c.order;
        expected.push_back(c.order.front());
        EXPECT_EQ(walked, expected) << c.screen;
        KeysGame::press(Key::ShiftTab);
        EXPECT_EQ(game.focusedTag(), c.order.back()) << c.screen << ": Shift+Tab goes back round";
        if (!c.secondRow) continue;
        // Enter on a row moves it on, as a tap does.
        ASSERT_TRUE(game.tabTo(game.fixture.screen<StoredOptions>()->getChildByTag(StoredOptions::rowTag(1))));
        KeysGame::press(Key::Enter);
        EXPECT_EQ(QVCSettingManager::readOption(*c.secondRow), c.entered) << c.screen;
        EXPECT_TRUE(engine::Director::shared().dispatchBackKey());
        game.step();
        game.settle();
        EXPECT_STREQ(game.fixture.showing()->name, "options") << c.screen;
    }
}

TEST(KeyboardFocusTest, ArrowsMoveToTheNearestNodeThatWay) {
    KeysGame game;
    KeysGame::press(Key::Down);  // only shows the ring, on the first node
    EXPECT_EQ(game.focusedTag(), Menu::kQuickPlayTag);
    const std::pair<Key, int> moves[] = {{Key::Right, Menu::kHelpTag},      {Key::Down, Menu::kCreditsTag},
                                         {Key::Left, Menu::kCustomiseTag},  {Key::Left, Menu::kCustomiseTag},
                                         {Key::Up, Menu::kQuickPlayTag},    {Key::Down, Menu::kCustomiseTag}};
    for (const auto& [key, tag] : moves) {
        KeysGame::press(key);
        EXPECT_EQ(game.focusedTag(), tag) << "after arrow " << static_cast<int>(key);
    }
}

TEST(KeyboardFocusTest, TheRingFramesTheFocusFromTheFirstKeyUntilTheNextTouch) {
    KeysGame game;
    EXPECT_EQ(game.focus.ring(), nullptr) << "no ring before a key";
    KeysGame::press(Key::Tab);
    game.step();
    const FocusRing* ring = game.focus.ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getParent(), game.fixture.game.runningScene());
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->target(), game.focus.focused());
    // Every bar lies just outside the focused button, its four sides covered.
    const engine::Rect button = worldRectOf(game.focus.focused());
    float left = button.minX(), right = button.maxX(), bottom = button.minY(), top = button.maxY();
    for (const engine::RefPtr<engine::Node>& bar : ring->getChildren()) {
        const engine::Rect r = bar->boundingBox();
        left = std::min(left, r.minX());
        right = std::max(right, r.maxX());
        bottom = std::min(bottom, r.minY());
        top = std::max(top, r.maxY());
        EXPECT_FALSE(r.containsPoint(game.focus.focused()->worldCentre())) << "a bar over the button's middle";
    }
    const float bar = FocusRing::barWidthFor(engine::Director::shared().winSize());
    EXPECT_NEAR(button.minX() - left, bar + 1.0f, 0.5f);
    EXPECT_NEAR(top - button.maxY(), bar + 1.0f, 0.5f);

    // A finger anywhere hides it and presses nothing of the focus's; the next key shows it again
    // where it was.
    game.fixture.game.tap({240.0f, 300.0f});
    EXPECT_FALSE(ring->isVisible());
    EXPECT_EQ(game.focus.focused(), nullptr);
    KeysGame::press(Key::Tab);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(game.focusedTag(), Menu::kQuickPlayTag);
}

TEST(KeyboardFocusTest, AWholeMatchIsPlayedFromKeysAloneBackToTheMenu) {
    KeysGame game;
    KeysGame::Counts counts;
    bool atTable = false;
    bool backOnTheMenu = false;
    for (int frame = 0; frame < kMostFrames && !backOnTheMenu; ++frame) {
        if (Menu* menu = game.fixture.screen<Menu>()) {
            backOnTheMenu = atTable;
            if (!atTable && game.tabTo(menu->getChildByTag(Menu::kQuickPlayTag))) KeysGame::press(Key::Enter);
        } else if (Table* table = game.table()) {
            atTable = true;
            game.playAsHinted(table, counts);
        }
        game.step();
    }
    EXPECT_TRUE(backOnTheMenu) << "the match never ended";
    EXPECT_GT(counts.plays, 0);
    EXPECT_GT(counts.draws, 0);
    EXPECT_GE(counts.boards, 3) << "a board after each of the three rounds, the final one last";
    EXPECT_EQ(counts.ringOnTheHint, counts.plays) << "the ring was on every hinted card";
    EXPECT_EQ(engine::Director::shared().touchDispatcher().activeTouchCount(), 0u);
}

TEST(KeyboardFocusTest, EnterOnACardThatCannotBePlayedIsRefusedAsADropIs) {
    KeysGame game;
    const auto unplayable = [](Table* table, QVUICardLayer* card) { return !playable(table, card); };
    ASSERT_TRUE(game.playUntil([&](Table* table) { return handCard(table, unplayable) != nullptr; }));
    Table* table = game.table();
    QVUICardLayer* card = handCard(table, unplayable);
    ASSERT_TRUE(focusWithArrows(game, card));
    const std::size_t cards = handOf(table).size();

    KeysGame::press(Key::Enter);
    EXPECT_TRUE(game.fixture.log.contains("touch refused: card " + std::to_string(card->cardInfo->index) + ", not playable now"));
    game.fixture.game.stepSeconds(1.0f);
    EXPECT_EQ(handOf(table).size(), cards) << "the card stays in the hand";
    EXPECT_TRUE(table->isHumanToMove()) << "and the turn is still the human's";
    EXPECT_EQ(game.focus.focused(), card) << "the ring stays on it";
}

// Held down, a key repeats: the walking keys walk on with each repeat, every other key acts on
// its press alone (a held Enter plays one card, not the next one the focus moves to). Each key
// leaves a line saying where the focus is and what the table offers.
TEST(KeyboardFocusTest, AHeldKeyRepeatsOnlyToWalkTheFocus) {
    KeysGame game;
    ASSERT_TRUE(game.playUntil([&](Table* table) {
        return handOf(table).size() >= 4 && !movesOn(table).playable.empty();
    }));
    Table* table = game.table();
    const std::vector<QVUICardLayer*> hand = handOf(table);
    ASSERT_TRUE(focusWithArrows(game, hand[0]));
    KeysGame::press(Key::Right, engine::KeyStroke::Repeat);
    KeysGame::press(Key::Right, engine::KeyStroke::Repeat);
    EXPECT_EQ(game.focus.focused(), hand[2]) << "a held Right walks along the hand";
    const std::string offers = std::to_string(movesOn(table).playable.size()) + " cards";
    EXPECT_TRUE(game.fixture.log.contains("keys: Right (held): focus on card " +
                                          std::to_string(hand[2]->cardInfo->index) + "; the table offers " + offers));
    KeysGame::press(Key::ShiftTab, engine::KeyStroke::Repeat);
    EXPECT_EQ(game.focus.focused(), hand[1]) << "a held Shift+Tab walks back";

    const auto cardTouches = [&] {
        int touches = 0;
        for (const std::string& line : game.fixture.log.messages())
            touches += line.find("Touched Card:") != std::string::npos;
        return touches;
    };
    // The last playable card, so that the hint (H) would move the focus off it.
    QVUICardLayer* card = movesOn(table).playable.back();
    ASSERT_TRUE(focusWithArrows(game, card));
    const int before = cardTouches();
    for (const Key key : {Key::Enter, Key::Space, Key::H, Key::D, Key::P, Key::Digit1, Key::Enter}) {
        KeysGame::press(key, engine::KeyStroke::Repeat);
        game.step();
        EXPECT_EQ(cardTouches(), before) << "a held key " << static_cast<int>(key) << " pressed a card";
        EXPECT_EQ(game.focus.focused(), card) << "a held key " << static_cast<int>(key) << " moved the focus";
    }
    KeysGame::press(Key::Enter);
    for (int i = 0; i < 3; ++i) KeysGame::press(Key::Enter, engine::KeyStroke::Repeat);
    EXPECT_EQ(cardTouches(), before + 1) << "a held Enter plays one card";
    EXPECT_EQ(handOf(table).size(), hand.size() - 1);
}

TEST(KeyboardFocusTest, TheDigitsPickTheChoosersColoursInItsOrder) {
    const std::pair<Key, CardColor> cases[] = {{Key::Digit1, kCardColorRed},
                                               {Key::Digit2, kCardColorBlue},
                                               {Key::Digit3, kCardColorYellow},
                                               {Key::Digit4, kCardColorGreen}};
    for (const auto& [digit, colour] : cases) {
        KeysGame game;
        const auto wild = [](Table* table, QVUICardLayer* card) {
            return playable(table, card) && namesAColour(card->cardInfo->value);
        };
        ASSERT_TRUE(game.playUntil([&](Table* table) { return handCard(table, wild) != nullptr; }));
        Table* table = game.table();
        QVUICardLayer* card = handCard(table, wild);
        ASSERT_TRUE(focusWithArrows(game, card));
        KeysGame::press(Key::Enter);
        for (int i = 0; i < 40 && !movesOn(table).chooser; ++i) game.step();
        ASSERT_NE(movesOn(table).chooser, nullptr) << "the wild opens the chooser";
        KeysGame::press(digit);
        EXPECT_EQ(movesOn(table).chooser, nullptr) << "a digit picks at once";
        EXPECT_EQ(card->cardInfo->color, colour) << "digit " << static_cast<int>(digit);
    }
}

}  // namespace
