// Interval actions on a node's placement: move, rotate, scale. Each reads its starting value when
// it starts and lands exactly on its end value.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Pairs a start value, filled in by startWithTarget, with a goal or offset fixed at construction.
// MoveTo and ScaleTo store the end value, so they arrive at the same result from any start, while
// MoveBy and RotateBy store an offset, so a second run continues from where the node then is.
// Constructors are protected and create() hands out autoreleased actions, so one that is to be
// kept must be retained.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}

private:
    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

private:
    Vec2 start_;
    Vec2 delta_;
};

// Degrees, clockwise for positive angles.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float delta) : ActionInterval(duration), delta_(delta) {}

private:
    float start_ = 0.0f;
    float delta_;
};

class ScaleTo : public ActionInterval {
public:
    // One factor serves both axes, so a node that starts with unequal scales still ends with equal
    // ones.
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

private:
    float startX_ = 1.0f;
    float startY_ = 1.0f;
    float endX_;
    float endY_;
};

}  // namespace engine
