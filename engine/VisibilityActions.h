// Interval actions on how a node shows: fades of its opacity and blinking of its visibility.
#pragma once

#include <cstdint>

#include "engine/Action.h"

namespace engine {

// From the opacity at the start to the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// `times` blinks over the duration, each hidden for the first half of its share and shown for
// the second. At its end, or when stopped early, the node's visibility is what it was at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Blink(float duration, int times) : ActionInterval(duration), times_(times > 0 ? times : 1) {}

private:
    int times_;
    bool visibleAtStart_ = true;
};

}  // namespace engine
