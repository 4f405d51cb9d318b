// The play-direction indicator at the table's centre: an arrow that turns once every 6 seconds,
// clockwise or mirrored and anticlockwise. It is also where the human drops a card to play it.
#pragma once

#include "ui/QVUIObject.h"

class QVUIGameDirectn : public QVUIObject {
public:
    static constexpr int kArrowTag = 29;
    static constexpr float kTurnSeconds = 6.0f;

    static QVUIGameDirectn* create();

    // Each replaces whatever spin was running.
    void directionAnimationClockwise();
    void directionAnimationAntiClockwise();

protected:
    ~QVUIGameDirectn() override = default;
    bool init() override;

private:
    void spin(bool clockwise);
};
