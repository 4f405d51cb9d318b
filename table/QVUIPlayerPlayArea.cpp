// A seat's picture and its turn highlight.
#include "table/QVUIPlayerPlayArea.h"

#include <utility>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "table/WidgetPlacement.h"

// Shows a seat's picture and keeps a repeating step that plays a highlight on it. The constructor
// loads both animations, the initialiser adds the picture and schedules the step, and from then on
// the public turn state alone selects which highlight starts. A change of state therefore shows at
// the next step, not at once.
QVUIPlayerPlayArea* QVUIPlayerPlayArea::create(std::string frameName) {
    return engine::createInitialised<QVUIPlayerPlayArea>(
        [&frameName](QVUIPlayerPlayArea& area) { return area.initPlayerAreaWithImage(std::move(frameName)); });
}

QVUIPlayerPlayArea::QVUIPlayerPlayArea()
    : userAnimation_(loadPlistForAnimationWithName("user_play_animation", "game_animation")),
      otherAnimation_(loadPlistForAnimationWithName("other_play_animation", "game_animation")) {}

bool QVUIPlayerPlayArea::initPlayerAreaWithImage(std::string frameName) {
    picture_ = engine::Sprite::createWithSpriteFrameName(frameName);
    // A missing frame is not a failure: the space is still created, without a content size from a
    // picture, and the flip, rotate and turn steps each check for null.
    if (picture_) {
        setContentSize(picture_->getContentSize());
        picture_->setAnchorPoint({0.5f, 0.5f});
        placeAtHalfItsSize(picture_);
        addChild(picture_, 0);
    }
    setAnchorPoint({0.5f, 0.5f});
    setScale(getFinalScaleFactor(false));
    schedule("turn", kTurnStepSeconds, [this](float) { turnStep(); });
    return true;
}

void QVUIPlayerPlayArea::flipSpriteX(bool flip) {
    if (picture_) picture_->setFlipX(flip);
}

void QVUIPlayerPlayArea::rotateSprite(float degrees) {
    if (picture_) picture_->setRotation(degrees);
}

void QVUIPlayerPlayArea::turnStep() {
    // This counts actions on the space itself. Highlights run on the picture, so they do not hold
    // back the next step, while an action on the space does.
    if (numberOfRunningActions() > 0 || !picture_) return;
    engine::Animation* highlight = turnState == kHumansTurn      ? userAnimation_.get()
                                   : turnState == kComputersTurn ? otherAnimation_.get()
                                                                 : nullptr;
    // A run still playing is left alone: the new one overlaps it.
    if (highlight) picture_->runAction(engine::Animate::create(highlight, false));
}
