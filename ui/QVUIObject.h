// The base of the game's own visual nodes: the device's scale, sizes and boxes that take the
// node's scale into account, and the loader of the frame animations in the animation list. Also
// the two small readers of that list, valueForKey and componentSeparateForString.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {
class Animation;
class Array;
class Dictionary;
}  // namespace engine

// The scaled content size of any node, and how far it overhangs the director's window.
engine::Size scaledContentSize(const engine::Node& node);
float additionalWidthOf(const engine::Node& node);
float additionalHeightOf(const engine::Node& node);

// The text under key in a dictionary of strings; "" for a null dictionary, a missing key or a
// value that is not a string. The text lives as long as the dictionary.
const char* valueForKey(const char* key, const engine::Dictionary* dictionary);
// A new autoreleased array of QVCString: the text split at every comma, empty pieces kept
// ("1,,2" gives 1, "", 2; "" gives one empty piece).
engine::Array* componentSeparateForString(std::string text);

class QVUIObject : public engine::Node {
public:
    // Copies the director's window size.
    QVUIObject();

    // The device's image scale factor; with adjust set, on the 480x320 and 1024x768 families,
    // |0.5 - s| instead (the menus' wheels and the score board are drawn for the other two).
    static float getFinalScaleFactor(bool adjust);

    engine::Size adjustedContentSize() const { return scaledContentSize(*this); }
    // The engine's bounding box scaled once more by the node's scale and centred on its position.
    engine::Rect adjustedBoundingBox() const;
    float getAdditionalWidth() const { return additionalWidthOf(*this); }
    float getAdditionalHeight() const { return additionalHeightOf(*this); }

    const char* valueForKey(const char* key, const engine::Dictionary* dictionary) const {
        return ::valueForKey(key, dictionary);
    }
    // The named animation of plistBaseName + ".plist", read anew on every call: a new
    // autoreleased animation, or null (with a log line) when the entry is missing or not a
    // dictionary. Frames missing from the frame cache are kept as gaps.
    engine::Animation* loadPlistForAnimationWithName(const char* animationName, const char* plistBaseName) const;

    engine::Size windowSize() const { return windowSize_; }

protected:
    ~QVUIObject() override = default;
    // Anchor at the centre, the device's scale; subclasses override and call it first.
    bool init() override;

    engine::Size windowSize_;  // the director's, when this node was made
};
