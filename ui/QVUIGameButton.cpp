// The push button: children, looks, touches and the pass button's blinking.
#include "ui/QVUIGameButton.h"

#include <string>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/core/Log.h"
#include "services/QVCGameUtils.h"
#include "services/QVCSoundMgr.h"

namespace {

constexpr float kMainImageLabelOffset = 5.0f;
constexpr float kPassBlinkDelay = 0.5f;

// Uses the node's own size, not the button's: a 120 by 40 picture goes to (60, 20).
void placeAtHalfItsSize(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    node->setPosition(size.width / 2.0f, size.height / 2.0f);
}

}  // namespace

QVUIGameButton* QVUIGameButton::create(const char* background, const char* glow, const char* labelText,
                                       bool fromSpriteSheet, ButtonDelegate* delegate) {
    return create(background, glow, labelText, fromSpriteSheet, delegate,
                  QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeButton));
}

// The shorter overloads all end in the longest one; this one stands for a button whose glow takes
// the background's place and which has no main picture.
QVUIGameButton* QVUIGameButton::create(const char* background, const char* glow, const char* labelText,
                                       bool fromSpriteSheet, ButtonDelegate* delegate, float fontSize) {
    return create(background, glow, labelText, fromSpriteSheet, delegate, fontSize, false, nullptr);
}

QVUIGameButton* QVUIGameButton::create(const char* background, const char* glow, const char* labelText,
                                       bool fromSpriteSheet, ButtonDelegate* delegate, float fontSize,
                                       bool glowOverlay, const char* mainImage) {
    return engine::createInitialised<QVUIGameButton>([&](QVUIGameButton& button) {
        return button.initGameButton(background, glow, labelText, fromSpriteSheet, delegate, fontSize, glowOverlay,
                                     mainImage);
    });
}

// Stores the names and flags first, because building the children reads them through the members.
// glowOverlay_ can follow later, since only a press or a release looks at it. Pictures that cannot
// be made do not fail the button.
bool QVUIGameButton::initGameButton(const char* background, const char* glow, const char* labelText,
                                    bool fromSpriteSheet, ButtonDelegate* delegate, float fontSize,
                                    bool glowOverlay, const char* mainImage) {
    if (!QVUIObject::init()) return false;
    background_ = background ? background : "";
    // Without a glow name a press shows the background's own picture, so the code that changes the
    // look needs no null check.
    glow_ = glow ? glow : background_;
    labelText_ = labelText;
    mainImage_ = mainImage;
    fromSpriteSheet_ = fromSpriteSheet;
    delegate_ = delegate;
    initAllWithFontSize(fontSize);
    glowOverlay_ = glowOverlay;
    return true;
}

// Only file names are adjusted; a frame name is looked up exactly as given, whatever
// adjustFileName says.
engine::Sprite* QVUIGameButton::makeSprite(const char* name, bool adjustFileName) const {
    if (fromSpriteSheet_) return engine::Sprite::createWithSpriteFrameName(name);
    std::string file = name;
    if (adjustFileName) QVCGameUtils::getInstance()->adjustImageName(&file);
    return engine::Sprite::create(file);
}

// Builds the children from the back to the front: background at 0, label and main picture at 11.
// The glow of an overlay button is added later at 10, so it covers the background but leaves the
// text and the main picture clear.
void QVUIGameButton::initAllWithFontSize(float fontSize) {
    engine::Sprite* background = makeSprite(background_, true);
    if (background) {
        placeAtHalfItsSize(background);
        addChild(background, 0, kBackgroundTag);
        const engine::Size size = background->getContentSize();
        ENGINE_LOG("\nGame Button %s size is:%f :: %f", background_, static_cast<double>(size.width),
                   static_cast<double>(size.height));
        // The button takes its background's size before the label is measured, as the label's box
        // is limited by adjustedContentSize(). Touches are tested against the box that follows
        // from it too.
        setContentSize(size);
    }
    // Without a background the label and the main picture are centred on the button's origin.
    const engine::Vec2 centre = background ? background->getPosition() : engine::Vec2();
    if (labelText_) {
        const std::string text = labelText_;
        const QVCGameUtils* profile = QVCGameUtils::getInstance();
        const engine::Size box = QVCGameUtils::getSizeForText(&text, fontSize, adjustedContentSize());
        std::string font;
        QVCGameUtils::getSystemFontName(&font);
        engine::Label* label = engine::Label::create(text, font, fontSize, box, engine::TextAlignment::Center);
        label->setColor({0, 0, 0});
        const int device = profile->getCurrentDeviceType();
        // The label moves 5 to the right only when there is a main picture and the device is of
        // the small or the large type; otherwise it sits on the centre.
        const bool offset = mainImage_ && (device == kDeviceTypeSmall || device == kDeviceTypeLarge);
        label->setPosition(centre.x + (offset ? kMainImageLabelOffset : 0.0f), centre.y);
        addChild(label, 11, kLabelTag);
    }
    if (mainImage_) {
        if (engine::Sprite* picture = makeSprite(mainImage_, false)) {
            picture->setPosition(centre);
            addChild(picture, 11, kMainImageTag);
        }
    }
}

// Two ways to change the look. With a sprite sheet the background child is replaced, so pointers
// to the old sprite must not be kept, and an action running on it, such as the blinking, does not
// pass to the new one. With picture files the same sprite stays and only its texture changes. The
// button's content size is left alone in both.
void QVUIGameButton::setBackgroundPicture(const char* name) {
    if (fromSpriteSheet_) {
        removeChildByTag(kBackgroundTag, true);
        if (engine::Sprite* sprite = makeSprite(name, true)) {
            placeAtHalfItsSize(sprite);
            addChild(sprite, 0, kBackgroundTag);
        }
        return;
    }
    std::string file = name;
    QVCGameUtils::getInstance()->adjustImageName(&file);
    auto* sprite = dynamic_cast<engine::Sprite*>(getChildByTag(kBackgroundTag));
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(file);
    // A picture that cannot be loaded leaves the former one showing.
    if (sprite && texture) sprite->setTexture(texture);
}

void QVUIGameButton::updateBackgroundImage(bool pressed) {
    if (!glowOverlay_) {
        setBackgroundPicture(pressed ? glow_ : background_);
        return;
    }
    // The old glow goes first on a press as well as on a release, so two presses in a row never
    // stack two glows.
    removeChildByTag(kGlowTag, true);
    if (!pressed) return;
    if (engine::Sprite* glow = makeSprite(glow_, true)) {
        placeAtHalfItsSize(glow);
        addChild(glow, 10, kGlowTag);
    }
}

// Leaves background_ as it is, which is how a release without an overlay finds the stored picture
// again.
void QVUIGameButton::updateMainImage(const char* name) { setBackgroundPicture(name); }

// Takes both frames from the shared cache by fixed names, whatever pictures the button was created
// with, so their sheet has to be loaded before. Each frame lasts half a second, one full blink a
// second. The action runs on the background child, so the label and the main picture stay still.
void QVUIGameButton::playAnimationOfPassButton() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    engine::Animation* animation = engine::Animation::create();
    animation->setDelayPerUnit(kPassBlinkDelay);
    animation->addSpriteFrame(frames.spriteFrameByName("btn_pass.png"));
    animation->addSpriteFrame(frames.spriteFrameByName("btn_pass_glow.png"));
    if (engine::Node* background = getChildByTag(kBackgroundTag))
        background->runAction(engine::RepeatForever::create(engine::Animate::create(animation, false)));
}

// Touches are taken only between onEnter and onExit. This pairing is also what clickFromKey()
// relies on to tell whether the button is live.
void QVUIGameButton::onEnter() {
    engine::Director::shared().touchDispatcher().addTargetedHandler(this, 0, true);
    QVUIObject::onEnter();
}

void QVUIGameButton::onExit() {
    engine::Director::shared().touchDispatcher().removeHandler(this);
    QVUIObject::onExit();
}

bool QVUIGameButton::onTouchBegan(engine::Touch* touch) {
    // The box is in the parent's space, so the point goes there too (the same as world points
    // for a button on a full-screen layer, and still right for one inside a panel).
    const engine::Vec2 point = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // A touch outside the box is not claimed: no sound, no glow, and pressed_ stays false.
    if (!boundingBox().containsPoint(point)) return false;
    QVCSoundMgr::getInstance()->playSoundType(kSoundButtonPress);
    pressed_ = true;
    updateBackgroundImage(true);
    return true;
}

// The order matters: the state and the look are restored first and the click comes last, because
// the delegate may release the button. Nothing may touch a member after that call.
void QVUIGameButton::onTouchEnded(engine::Touch*) {
    pressed_ = false;
    updateBackgroundImage(false);
    if (delegate_) delegate_->onGameButtonClick(this);
}

void QVUIGameButton::onTouchCancelled(engine::Touch*) {
    // No click, but no glow left behind either.
    pressed_ = false;
    updateBackgroundImage(false);
}

// Leaves pressed_ and the picture alone, as a key press brings no release that would restore them.
// After the click only a constant is returned, since the delegate may have let the button go. The
// result is true even without a delegate.
bool QVUIGameButton::clickFromKey() {
    if (!isRegisteredForTouches()) return false;
    QVCSoundMgr::getInstance()->playSoundType(kSoundButtonPress);
    if (delegate_) delegate_->onGameButtonClick(this);
    return true;
}
