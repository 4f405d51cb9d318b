// The pause menu of a match, laid over the frozen table: resume, restart, give up, the match's
// options, the score so far and the sound switch, each round one with its caption. It speaks to
// the game screen only through QVUILSinglePlayerInGameMenuForScore and removes itself after every
// button but the sound one. With the comfort setting on, restart and give up first ask (a
// LeaveQuestion in place of the menu's buttons); a no gives the menu back as it was.
#pragma once

#include <string>

#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

// What the game screen does for the menu; each call comes from inside a button's release.
class QVUILSinglePlayerInGameMenuForScore {
public:
    // The score board of the match so far; its dismissal resumes the table.
    virtual void showScore() = 0;
    // The screen's buttons and the player's cards take touches again; the table stays frozen.
    virtual void enableCardInteraction() = 0;
    // The read-only options overlay; its closing resumes the table.
    virtual void showGameObjective() = 0;
    // The table's actions and updates run again.
    virtual void onResume() = 0;
    // The match is left unfinished for good (given up, or started again): the player's record
    // keeps it as given up, and it is no longer saved to be continued.
    virtual void onMatchGivenUp() = 0;

protected:
    virtual ~QVUILSinglePlayerInGameMenuForScore() = default;
};

class QVUILSinglePlayerInGameMenu : public QVUILBaseLayer, public ButtonDelegate {
public:
    static constexpr int kBackgroundTag = 328;
    static constexpr int kWheelTag = 329;
    static constexpr int kResumeTag = 24;
    static constexpr int kRestartTag = 23;
    static constexpr int kAbandonTag = 20;
    static constexpr int kObjectiveTag = 21;
    static constexpr int kScoreTag = 22;
    static constexpr int kSoundTag = 53;
    static constexpr int kQuestionTag = 330;

    // The game screen is not owned: it is the menu's parent and outlives it.
    static QVUILSinglePlayerInGameMenu* create(QVUILSinglePlayerInGameMenuForScore* gameScreen);

    void onGameButtonClick(QVUIGameButton* button) override;
    // Every button but the sound switch, which leaves touch dispatch with the menu.
    void removeAllTouchDelegatesForSinglePlayerInGame();

protected:
    ~QVUILSinglePlayerInGameMenu() override = default;
    bool initWithMenu(QVUILSinglePlayerInGameMenuForScore* gameScreen);

private:
    void initDisplay();
    // The flag means nothing here.
    void displayCardFanImageInCenter(bool inGame);
    QVUIGameButton* addButton(int tag, engine::Vec2 position, const char* background, const char* glow,
                              const char* label, const char* mainImage);
    // Unregisters the buttons and takes the menu off the table.
    void close();
    void toggleSound(QVUIGameButton* button);
    void captionRoundButtons();
    void captionSoundButton(bool on);
    // What restart and give up do once they are meant.
    void restartMatch();
    void giveUp();
    // Opens the question before the button's act when the player wants to be asked: true then.
    bool askedBeforeLeaving(int tag);
    void answered(int tag, bool yes);
    // Every button, the sound switch too, hidden and taking no touches under the question, or
    // back as they were.
    void showButtons(bool shown);

    QVUILSinglePlayerInGameMenuForScore* gameScreen_ = nullptr;  // not owned
    float buttonFontSize_ = 0.0f;
    // The buttons keep pointers to their labels: these live as long as the buttons.
    std::string resumeText_;
    std::string restartText_;
    std::string abandonText_;
    // The captions' column, between the middle column and the round buttons.
    float captionsFromX_ = 0.0f;
    float captionsToX_ = 0.0f;
};
