// Device scale, scaled boxes and the animation list.
#include "ui/QVUIObject.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "engine/core/Value.h"
#include "rules/QVCString.h"
#include "services/QVCGameUtils.h"

// Measures nodes by their scale and builds frame animations from property lists. The size helpers
// share one product of content size and scale, which the overhang functions compare with the
// director's current window. An animation is loaded by finding its entry, reading the entry's
// strings, splitting the frame list at commas and looking each resulting file name up in the
// sprite frame cache.
engine::Size scaledContentSize(const engine::Node& node) {
    const engine::Size content = node.getContentSize();
    return {content.width * node.getScaleX(), content.height * node.getScaleY()};
}

float additionalWidthOf(const engine::Node& node) {
    // Content 1200 wide at scale 0.5 is 600, which overhangs a 480 window by 120; a narrower node
    // gives 0, not a negative number.
    return std::max(0.0f, scaledContentSize(node).width - engine::Director::shared().winSize().width);
}

float additionalHeightOf(const engine::Node& node) {
    return std::max(0.0f, scaledContentSize(node).height - engine::Director::shared().winSize().height);
}

const char* valueForKey(const char* key, const engine::Dictionary* dictionary) {
    if (!dictionary || !key) return "";
    const engine::String* value = dictionary->stringForKey(key);
    return value ? value->c_str() : "";
}

engine::Array* componentSeparateForString(std::string text) {
    engine::Array* pieces = engine::Array::create();
    pieces->reserve(1);
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        pieces->addObject(QVCString::create(std::string_view(text).substr(start, comma - start)));
        start = comma + 1;
    }
    // The tail after the last comma is added outside the loop, so text without a comma gives one
    // piece and "5," gives "5" and "".
    pieces->addObject(QVCString::create(std::string_view(text).substr(start)));
    return pieces;
}

QVUIObject::QVUIObject() : windowSize_(engine::Director::shared().winSize()) {}

bool QVUIObject::init() {
    if (!engine::Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    // A subclass that wants the adjusted factor has to set its scale after this call, which would
    // otherwise overwrite it.
    setScale(getFinalScaleFactor(false));
    return true;
}

float QVUIObject::getFinalScaleFactor(bool adjust) {
    const QVCGameUtils* profile = QVCGameUtils::getInstance();
    const float s = profile->getImageScaleFactor();
    const InventoryResolutions r = profile->getInventoryResolution();
    // A factor of 0.75 becomes 0.25, and so does 0.25; exactly 0.5 becomes 0.
    if (adjust && (r == kInventoryResolution480x320 || r == kInventoryResolution1024x768)) return std::fabs(0.5f - s);
    return s;
}

engine::Rect QVUIObject::adjustedBoundingBox() const {
    engine::Rect box = boundingBox();
    box.size.width *= getScaleX();
    box.size.height *= getScaleY();
    // Replaces the engine's origin, so the anchor point plays no part: a final width of 50 at x
    // 200 starts at 175.
    box.origin = {getPositionX() - box.size.width / 2.0f, getPositionY() - box.size.height / 2.0f};
    return box;
}

engine::Animation* QVUIObject::loadPlistForAnimationWithName(const char* animationName,
                                                              const char* plistBaseName) const {
    const std::string file = std::string(plistBaseName ? plistBaseName : "") + ".plist";
    const std::string path = engine::FileUtils::shared().fullPathForFilename(file);
    const engine::Dictionary* list = engine::plist::readDictionaryFromFile(path);
    const engine::Dictionary* entry = animationName ? list->dictionaryForKey(animationName) : nullptr;
    // An empty entry is treated like a missing one.
    if (!entry || entry->count() == 0) {
        ENGINE_LOG("\nanimationName Not found!!! ");
        ENGINE_LOG_WARNING("animation \"%s\" is missing from %s or is not a dictionary",
                           animationName ? animationName : "(null)", file.c_str());
        return nullptr;
    }
    // A decimal number with a point, in any locale; missing reads as 0.
    const engine::String* delayText = entry->stringForKey("delay");
    const float delay = delayText ? static_cast<float>(delayText->doubleValue()) : 0.0f;
    const std::string prefix = valueForKey("filenamePrefix", entry);
    engine::Animation* animation = engine::Animation::create();
    animation->setDelayPerUnit(delay);
    // A missing frame list reads as "", which still splits into one empty piece, so the loop runs
    // once and looks up the bare prefix plus ".png".
    const engine::Array* frames = componentSeparateForString(valueForKey("animationFrames", entry));
    for (std::size_t i = 0; i < frames->count(); ++i) {
        // Prefix "run_" with frames "1,2" looks up "run_1.png" and then "run_2.png", in list
        // order.
        const std::string name = prefix + frames->objectAtIndexAs<QVCString>(i)->getString() + ".png";
        animation->addSpriteFrame(engine::SpriteFrameCache::shared().spriteFrameByName(name));
    }
    return animation;
}
