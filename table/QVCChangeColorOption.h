// The colour chooser shown after the human plays a wild or draw-four card: a panel with four
// colour buttons in a two-by-two block (red, blue over yellow, green). It claims every touch on the
// panel; a touch on a button picks that colour once.
#pragma once

#include "engine/TouchHandler.h"
#include "table/ChangeColorOptionProtocol.h"
#include "ui/QVUIObject.h"

class QVCChangeColorOption : public QVUIObject, public engine::TouchHandler {
public:
    static constexpr int kRedTag = 10;
    static constexpr int kBlueTag = 20;
    static constexpr int kYellowTag = 30;
    static constexpr int kGreenTag = 40;

    // Builds the panel and registers it for touches (priority 0, swallowing). The registration
    // ends at the pick, or when the panel leaves the running scene still open.
    static QVCChangeColorOption* create(ChangeColorOptionProtocol* delegate);

    bool onTouchBegan(engine::Touch* touch) override;
    void onExit() override;

protected:
    ~QVCChangeColorOption() override = default;
    bool initWithDelegate(ChangeColorOptionProtocol* delegate);

private:
    ChangeColorOptionProtocol* delegate_ = nullptr;  // not owned
};
