// A bucket of messages per connection: it holds a burst and refills at a steady rate, so a
// client that floods is refused without slowing anyone else.
#pragma once

#include <algorithm>

namespace net {

class RateLimit {
public:
    struct Settings {
        double burst = 30;      // messages at once
        double perSecond = 15;  // refilled each second: well above a person's pace
    };

    RateLimit() = default;
    explicit RateLimit(const Settings& settings, double now)
        : settings_(settings), tokens_(settings.burst), last_(now) {}

    // Takes one message's place; false when the bucket is empty.
    bool admit(double now) {
        tokens_ = std::min(settings_.burst, tokens_ + (now - last_) * settings_.perSecond);
        last_ = now;
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }

private:
    Settings settings_;
    double tokens_ = 0;
    double last_ = 0;
};

}  // namespace net
