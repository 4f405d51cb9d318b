// The game time of one frame from the real time since the last: the first frame and the first
// after a pause count one animation interval (the time away is no frame), a stall counts at most
// kLongestFrame so that actions do not leap, and the speed scales what is left.
#pragma once

namespace platform {

class FrameClock {
public:
    static constexpr double kLongestFrame = 0.25;

    // `now` in seconds of any steady clock; the result in game seconds.
    double tick(double now, double interval, double speed = 1.0);
    // The next tick is a first one again.
    void restart() { started_ = false; }

private:
    bool started_ = false;
    double last_ = 0.0;
};

}  // namespace platform
