// The background picture: 16-bit, window-covering, centred.
#include "ui/QVUILBackgroundLayer.h"

#include <string>

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "services/QVCGameUtils.h"

QVUILBackgroundLayer* QVUILBackgroundLayer::create(Picture picture) {
    return engine::createInitialised<QVUILBackgroundLayer>(
        [picture](QVUILBackgroundLayer& layer) { return layer.initWithPicture(picture); });
}

// Scales the layer itself, so the picture inside is placed in unscaled window coordinates: for a
// window of 1024 by 768 it goes to (512, 384).
bool QVUILBackgroundLayer::initWithPicture(Picture picture) {
    if (!QVUIObject::init()) return false;
    const QVCGameUtils* profile = QVCGameUtils::getInstance();
    setScale(profile->getImageMaxScaleFactor());
    std::string name = picture == Picture::Help ? "helpscreen.png" : "menuscreen.png";
    profile->adjustImageName(&name);
    // A full-screen picture needs no alpha: half the memory in 16 bits.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGB565);
    engine::Sprite* sprite = engine::Sprite::create(name);
    // The default format is shared by textures created later, so it is set back right after the
    // sprite is made, before the null check, and thus also when the picture is missing.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    setContentSize(windowSize_);
    if (sprite) {
        sprite->setPosition(windowSize_.width / 2.0f, windowSize_.height / 2.0f);
        addChild(sprite, 0, kPictureTag);
    }
    return true;
}
