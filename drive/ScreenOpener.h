// The screens and states `spectra --screen NAME` opens, for pictures of the real screens: each is
// reached as a player reaches it, by taps through the touch dispatcher from the menu, and waited
// on until it has settled. Only the colour chooser, which the rules open when a wild card is
// played, is opened directly on the human's turn.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "services/QVCGameManager.h"

namespace engine {
class Scene;
}
class QVUILSinglePlayerGameLayer;

// A screen of the table of screens (screens/GameScenes), or a state of the game table.
struct NamedScreen {
    enum class AtTable { None, PauseMenu, ColourChoice, ScoreBoard };

    SceneTypes scene = kSceneSinglePlayerMenu;
    AtTable atTable = AtTable::None;  // other than None on the game table's scene alone

    bool operator==(const NamedScreen&) const = default;

    static const NamedScreen PauseMenu;
    static const NamedScreen ColourChoice;
    static const NamedScreen ScoreBoard;
};

inline constexpr NamedScreen NamedScreen::PauseMenu{kSceneSinglePlayer, AtTable::PauseMenu};
inline constexpr NamedScreen NamedScreen::ColourChoice{kSceneSinglePlayer, AtTable::ColourChoice};
inline constexpr NamedScreen NamedScreen::ScoreBoard{kSceneSinglePlayer, AtTable::ScoreBoard};

// The screens' names ("menu", "credits", …, "table"), then "pause-menu", "colour-choice",
// "score-board".
std::optional<NamedScreen> namedScreen(std::string_view name);
const char* nameOf(NamedScreen screen);
inline std::ostream& operator<<(std::ostream& out, NamedScreen screen) { return out << nameOf(screen); }
// Every name, separated by ", ".
std::string namedScreenList();

class ScreenOpener {
public:
    // Game seconds a screen is given to settle (transitions, deals, buttons sliding in) once open.
    static constexpr float kSettleSeconds = 1.5f;
    // Game seconds after which a screen that never opened is given up on.
    static constexpr float kMostSeconds = 300.0f;

    explicit ScreenOpener(NamedScreen target) : target_(target) {}

    // Before each frame, with the game time it advances. True once the screen is open and settled;
    // false before, and also once given up on (failed()).
    bool step(float dt);
    bool failed() const { return failed_; }

private:
    enum class Stage { Start, Opening, Settling, Open };
    // One move towards the target on this scene; true when the target is now open.
    bool moveTowards(engine::Scene* scene);
    bool moveAtTheTable(QVUILSinglePlayerGameLayer* table);

    NamedScreen target_;
    Stage stage_ = Stage::Start;
    float elapsed_ = 0.0f;
    float settled_ = 0.0f;
    float idle_ = 0.0f;  // since the last tap: each tap is given time to take effect
    bool failed_ = false;
};
