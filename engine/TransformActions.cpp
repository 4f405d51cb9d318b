// Move, rotate and scale actions.
#include "engine/TransformActions.h"

#include "engine/Node.h"

namespace engine {

namespace {
float lerp(float from, float to, float t) { return t >= 1.0f ? to : from + (to - from) * t; }
}  // namespace

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // From x 10 with a delta of 40, t 0.5 gives 30. A position set by other code in the meantime
    // is overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* action = new RotateBy(duration, deltaDegrees);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

}  // namespace engine
