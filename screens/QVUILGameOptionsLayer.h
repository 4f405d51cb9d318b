// The six match options as a column of option rows under a heading. Before a match it is a
// screen of its own with editable rows, a back button to the menu and a continue button that
// starts a match with what is stored; during a match it is a read-only overlay whose continue
// button closes it and tells the game screen. The screen stores nothing itself: the rows do.
#pragma once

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

    static constexpr int kComplexityTag = 10;
    static constexpr int kWinConditionTag = 11;
    static constexpr int kWinTypeTag = 12;
    static constexpr int kTwisterModeTag = 13;
    static constexpr int kDrawModeTag = 14;
    static constexpr int kNoOfPlayersTag = 15;
    static constexpr int kBackTag = 18;
    static constexpr int kContinueTag = 19;
    static constexpr int kChildZ = 100;

    // The options screen: a new scene with a new layer for a new match, added even if its
    // initialisation failed.
    static engine::Scene* scene();
    // A new autoreleased layer, to be given one of the two initialisers.
    static QVUILGameOptionsLayer* create();

    bool initForNewSinglePlayerGame();
    // The delegate is not owned; it outlives the overlay.
    bool initInInfoForExistingSinglePlayerGame(GameOptionsLayerDelegate* delegate);

    void menuToggled(QVUIMenuToggleBtn* toggle) override;
    void onGameButtonClick(QVUIGameButton* button) override;
    // Nothing here reacts to touches once the screen is on its way out.
    void removeAllTouchDispatcher();

    int mode() const { return mode_; }

protected:
    ~QVUILGameOptionsLayer() override = default;

private:
    void commonInit();
    void addRow(GameOptions option, int tag, float y);
    void addButton(int tag, const char* picture, const char* glow);

    GameOptionsLayerDelegate* delegate_ = nullptr;  // null before a match; not owned
    int mode_ = kModeNewSinglePlayerGame;
};
