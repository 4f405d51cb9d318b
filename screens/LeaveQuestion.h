// A yes-or-no question over the in-game menu before one of its buttons ends the match: a panel
// with the question, a yes and a no button. No and the back key only close it. The menu's own
// buttons must take no touches while it is open (the menu unregisters them), so that a finger
// and the keyboard focus find only these two.
#pragma once

#include <functional>
#include <string>

#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

class LeaveQuestion : public QVUILBaseLayer, public ButtonDelegate {
public:
    static constexpr int kPanelTag = 1;
    static constexpr int kTextTag = 2;
    static constexpr int kYesTag = 3;
    static constexpr int kNoTag = 4;

    // Called once, from inside the answering button's release, after the question has left its
    // parent: true for yes.
    using Answer = std::function<void(bool yes)>;

    // The texts are the host's: the question's key and the yes button's (the no button says
    // "QuestionNo").
    static LeaveQuestion* create(const char* questionKey, const char* yesKey, Answer answer);
    // A question asked away from a match, whose no button says something else.
    static LeaveQuestion* create(const char* questionKey, const char* yesKey, const char* noKey, Answer answer);

    void onGameButtonClick(QVUIGameButton* button) override;

protected:
    ~LeaveQuestion() override = default;
    bool initWithQuestion(const char* questionKey, const char* yesKey, const char* noKey, Answer answer);

private:
    Answer answer_;
    // The buttons keep pointers to their labels: these live as long as the buttons.
    std::string yesText_;
    std::string noText_;
};
