// The headless game with its services: a window of a chosen size and the device profile that
// goes with it, the generated sheets, a private settings store, a recording audio player, a
// capture of every log line, and the game's scenes registered. Screens are driven through the
// real touch dispatcher, buttons found by tag.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/core/Log.h"
#include "screens/GameScenes.h"
#include "screens/ScreenLayers.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/RecordingAudioPlayer.h"

class GameApplication;
class QVUIGameButton;

namespace testsupport {

class ScreenFixture {
public:
    explicit ScreenFixture(engine::Size window = {1024.0f, 768.0f});
    ~ScreenFixture();
    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    // The application's launch: the profile's sheets, then the first screen.
    void launch();
    // The sheets alone, for widgets tested without a screen.
    void loadSheets();

    // The running scene's layer as T, or null; during a transition, none.
    template <typename T>
    T* screen() const {
        return layerOf<T>(game.runningScene());
    }
    // The row of the table of screens that is showing; null during a transition.
    const GameScene* showing() const { return sceneShowing(game.runningScene()); }
    // The child of the running screen with that tag, as a button; null when there is none.
    QVUIGameButton* button(int tag) const;
    // Puts a card data file of this text in front of the game's, so that what the game reads is it.
    void useCardData(const std::string& plistText);
    // A tap at the centre of the running screen's button with that tag (which must exist).
    void tapButton(int tag);

    HeadlessGame game;
    RecordingAudioPlayer audio;
    engine::LogCapture log;
    std::filesystem::path folder;  // private: the settings store lives here

private:
    std::unique_ptr<GameApplication> application_;
};

}  // namespace testsupport
