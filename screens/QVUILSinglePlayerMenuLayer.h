// The first screen, and the one every other screen returns to: quick play, customise, the
// record, help, credits and the sound switch over the menu background and its turning card wheel; above quick
// play, continue, while a saved match waits.
#pragma once

#include <string>

#include "services/QVCGameManager.h"
#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

namespace engine {
class Scene;
}

class QVUILSinglePlayerMenuLayer : public QVUILBaseLayer, public ButtonDelegate {
public:
    static constexpr int kWheelTag = 982;
    static constexpr int kBackgroundTag = 11;
    static constexpr int kQuickPlayTag = 15;
    static constexpr int kCustomiseTag = 16;
    static constexpr int kContinueTag = 17;
    static constexpr int kHelpTag = 13;
    static constexpr int kCreditsTag = 14;
    static constexpr int kStatsTag = 18;
    static constexpr int kSoundTag = 980;

    static engine::Scene* scene();
    static QVUILSinglePlayerMenuLayer* create();

    void onGameButtonClick(QVUIGameButton* button) override;
    // Nothing here reacts to touches while the next screen comes in.
    void removeAllTouchDelegatesForSinglePlayer();

protected:
    ~QVUILSinglePlayerMenuLayer() override;
    bool init() override;

private:
    void initDisplay();
    // The flag means nothing on this screen.
    void displayCardFanImageInCenter(bool inGame);
    QVUIGameButton* addButton(int tag, engine::Vec2 position, const char* background, const char* glow,
                              const char* label, bool overlay, const char* mainImage);
    QVUIGameButton* addSoundButton();
    // Unregisters the buttons and asks for the screen; a screen that is not built yet leaves the
    // menu as it is, with a log line.
    void leaveFor(SceneTypes scene, const char* screenName);
    void continueSavedMatch();

    float buttonFontSize_ = 0.0f;
    // The buttons keep pointers to their labels: these live as long as the buttons.
    std::string quickPlayText_;
    std::string customiseText_;
    std::string continueText_;
};
