// Real time to game time.
#include "platform/shared/FrameClock.h"

#include <algorithm>

namespace platform {

double FrameClock::tick(double now, double interval, double speed) {
    double seconds = interval;
    if (started_) seconds = std::clamp(now - last_, 0.0, kLongestFrame);
    started_ = true;
    last_ = now;
    return seconds * speed;
}

}  // namespace platform
