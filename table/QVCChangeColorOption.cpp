// The colour chooser.
#include "table/QVCChangeColorOption.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/core/Log.h"
#include "table/WidgetPlacement.h"

namespace {

// One row drives both placement and touch: the tag given to the sprite at creation is how
// onTouchBegan finds it again, so tags must differ.
struct ColourButton {
    const char* picture;
    int tag;
    float column;  // -1 left, +1 right, in half button widths from the panel's centre
    float row;     // +1 top, -1 bottom
    CardColor colour;
    const char* log;
};

// In the order a touch tests them: on a shared edge the first one wins.
constexpr ColourButton kButtons[] = {
    {"btn_red.png", QVCChangeColorOption::kRedTag, -1, 1, kCardColorRed, "Red button touched"},
    {"btn_blue.png", QVCChangeColorOption::kBlueTag, 1, 1, kCardColorBlue, "Blue button touched"},
    {"btn_yellow.png", QVCChangeColorOption::kYellowTag, -1, -1, kCardColorYellow, "Yellow button touched"},
    {"btn_green.png", QVCChangeColorOption::kGreenTag, 1, -1, kCardColorGreen, "Green button touched"},
};

}  // namespace

QVCChangeColorOption* QVCChangeColorOption::create(ChangeColorOptionProtocol* delegate) {
    return engine::createInitialised<QVCChangeColorOption>(
        [delegate](QVCChangeColorOption& chooser) { return chooser.initWithDelegate(delegate); });
}

bool QVCChangeColorOption::initWithDelegate(ChangeColorOptionProtocol* delegate) {
    if (!QVUIObject::init()) return false;
    delegate_ = delegate;
    setAnchorPoint({0.5f, 0.5f});
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("btn_background.png");
    if (background) {
        // The chooser takes its size from the background, so this must come before the panel size
        // is read for placing the buttons.
        placeAtHalfItsSize(background);
        setContentSize(background->getContentSize());
        addChild(background, 0);
    }
    const engine::Size panel = getContentSize();
    engine::Size half;  // half the red button: every button is placed by it
    for (const ColourButton& button : kButtons) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(button.picture);
        if (!sprite) continue;
        // Red must stay first in kButtons, since the buttons placed after it depend on this size.
        if (button.tag == kRedTag) half = {sprite->getContentSize().width / 2.0f, sprite->getContentSize().height / 2.0f};
        // The four buttons meet at the panel's centre. In a 200 by 200 panel with buttons 80 by
        // 60, red is centred at (60, 130) and blue at (140, 130), sharing the edge at x 100.
        sprite->setPosition(panel.width / 2.0f + button.column * half.width, panel.height / 2.0f + button.row * half.height);
        addChild(sprite, 10, button.tag);
    }
    engine::Director::shared().touchDispatcher().addTargetedHandler(this, 0, true);
    return true;
}

bool QVCChangeColorOption::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 world = touch->getLocation();
    // The bounding box lies in the parent's space, so the touch is converted to that space here,
    // and to the chooser's own space for the buttons below. A touch outside the panel is left
    // unclaimed.
    if (!boundingBox().containsPoint(pointInParentOf(this, world))) return false;
    const engine::Vec2 local = convertToNodeSpace(world);
    for (const ColourButton& button : kButtons) {
        const engine::Node* sprite = getChildByTag(button.tag);
        if (!sprite || !sprite->boundingBox().containsPoint(local)) continue;
        ENGINE_LOG("%s", button.log);
        // The handler goes before the callback, so one chooser reports one colour. The owner may
        // remove the chooser during that call, so no member is used after it.
        engine::Director::shared().touchDispatcher().removeHandler(this);
        if (delegate_) delegate_->onColorSelected(button.colour);
        break;
    }
    return true;  // the margin is claimed too: the panel keeps waiting for a colour
}

// Covers a chooser taken off the table before a colour was picked, which would otherwise leave the
// dispatcher holding its pointer. After a pick, this repeats the earlier removal.
void QVCChangeColorOption::onExit() {
    engine::Director::shared().touchDispatcher().removeHandler(this);
    QVUIObject::onExit();
}
