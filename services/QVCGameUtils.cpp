// Classification of the screen into a resolution family, and the names built from it.
#include "services/QVCGameUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "services/ComfortOptions.h"
#include "services/QVCLocalizabaleString.h"
#include "services/SpriteSheetNames.h"
#include "services/UtilsJNIFunctions.h"

namespace {

// Classifies a window into one of four design families and derives from that the scale factors,
// sheets, picture names and font sizes. The constructor does the classification once, and the
// instance methods only read its result, so a profile never changes afterwards. The static helpers
// need no profile: they build card names, number texts, text sizes and option labels from their
// arguments, the comfort setting and the host. The shared instance is made on first use and held
// here.
QVCGameUtils* gInstance = nullptr;  // owned; lives until the process ends

struct Family {
    InventoryResolutions resolution;
    float width;
    float height;
    float fontMultiplier;
};
// In the order the classification tries them.
constexpr std::array<Family, 4> kFamilies = {{
    {kInventoryResolution480x320, 480.0f, 320.0f, 1.0f},
    {kInventoryResolution960x640, 960.0f, 640.0f, 1.5f},
    {kInventoryResolution1024x768, 1024.0f, 768.0f, 2.0f},
    {kInventoryResolution2048x1536, 2048.0f, 1536.0f, 4.0f},
}};

// Null for a value outside the table; each caller picks its own fallback, the first family's size
// or a multiplier of 1.
const Family* familyOf(InventoryResolutions resolution) {
    for (const Family& family : kFamilies) {
        if (family.resolution == resolution) return &family;
    }
    return nullptr;
}

// Indexed by FontSizeType.
constexpr std::array<float, 9> kBaseFontSizes = {18, 18, 16, 16, 14, 18, 14, 16, 13};
// The larger text: about one size up, as 18 is from 14.
constexpr float kLargerTextFactor = 1.25f;

// A null text becomes "", so a failed table lookup clears what the caller's string held before. A
// null out is passed straight back.
std::string* fill(std::string* out, const char* text) {
    if (out) out->assign(text ? text : "");
    return out;
}

std::string hostLabel(const char* key) {
    if (!key) return {};
    return QVCLocalizabaleString::create()->getStringForKey(key);
}

}  // namespace

QVCGameUtils::QVCGameUtils(engine::Size windowPixels) {
    platformType_ = kPlatformTypeAndroid;
    const float width = windowPixels.width;
    const float height = windowPixels.height;
    // One axis within the design size is enough, so a wide but short screen takes the smaller
    // family; whatever passes none of the first three is the largest.
    const Family* chosen = &kFamilies.back();
    // The first match wins, so the table must stay in ascending order. A 1280 x 720 window fails
    // the first two rows on both axes, then takes 1024 x 768 because 720 is within 768.
    for (const Family& family : kFamilies) {
        if (width <= family.width || height <= family.height) {
            chosen = &family;
            break;
        }
    }
    inventoryResolution_ = chosen->resolution;
    const float widthRatio = width / chosen->width;
    const float heightRatio = height / chosen->height;
    // The smaller ratio keeps a whole design picture inside the window, the larger one makes it
    // cover the window. For 1280 x 720 in the 1024 x 768 family they are 0.9375 and 1.25.
    imageScaleFactor_ = std::min(widthRatio, heightRatio);
    imageMaxScaleFactor_ = std::max(widthRatio, heightRatio);
}

QVCGameUtils* QVCGameUtils::getInstance() {
    // The window size is read here and not again: a later resize leaves the shared profile as it
    // was.
    if (!gInstance) gInstance = new QVCGameUtils(engine::Director::shared().winSize());
    return gInstance;
}

QVCGameUtils* QVCGameUtils::createForWindowSize(engine::Size windowPixels) {
    QVCGameUtils* profile = new QVCGameUtils(windowPixels);
    profile->autorelease();
    return profile;
}

void QVCGameUtils::resetInstanceForTesting() {
    if (gInstance) gInstance->release();
    // Cleared so that the next getInstance() builds a new profile instead of returning the
    // released one.
    gInstance = nullptr;
}

float QVCGameUtils::getWidthResoutionForInventory(InventoryResolutions resolution) {
    const Family* family = familyOf(resolution);
    return family ? family->width : kFamilies.front().width;
}

float QVCGameUtils::getHeightResoutionForInventory(InventoryResolutions resolution) {
    const Family* family = familyOf(resolution);
    return family ? family->height : kFamilies.front().height;
}

std::span<const char* const> QVCGameUtils::spriteSheetsForInventory(InventoryResolutions resolution) {
    return sheet_names::ofFamily(resolution);
}

void QVCGameUtils::loadImagesForCurrDeviceType() const {
    if (platformType_ != kPlatformTypeAndroid) return;
    // The result is not looked at, so one sheet that fails to load does not keep the rest from
    // loading.
    for (const char* sheet : spriteSheetsForInventory(inventoryResolution_)) loadSpriteCacheForTexture(sheet);
}

bool loadSpriteCacheForTexture(std::string_view name) {
    const std::string base(name);
    // Loaded in a statement of its own, so the picture is still tried when the frames fail.
    const bool framesAdded = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(base + ".plist");
    // The sheet may name its own picture; the screens rely on this one being cached too.
    const bool textureCached = engine::TextureCache::shared().addImage(base + ".png") != nullptr;
    return framesAdded && textureCached;
}

std::string* QVCGameUtils::adjustImageName(std::string* name) const {
    if (!name) {
        ENGINE_LOG_ERROR("ERROR: NULL imgName passed to adjustImageName fuction");
        return name;
    }
    constexpr std::size_t kExtensionLength = 4;
    ENGINE_LOG("\nadjusted image name is:%s", name->c_str());
    std::string adjusted = *name;
    const bool smallFamily = inventoryResolution_ == kInventoryResolution480x320 ||
                             inventoryResolution_ == kInventoryResolution960x640;
    if (smallFamily) {
        if (adjusted.size() < kExtensionLength) {
            ENGINE_LOG_WARNING("image name \"%s\" has no extension to put _iphone before", adjusted.c_str());
        } else {
            // The extension is found by length, not by its dot: "card.png" becomes
            // "card_iphone.png". Calling this twice on one string inserts the suffix twice.
            adjusted.insert(adjusted.size() - kExtensionLength, "_iphone");
        }
    }
    ENGINE_LOG("\nadjusted image name is:%s", adjusted.c_str());
    *name = std::move(adjusted);
    ENGINE_LOG("\nadjusted image name is:%s", name->c_str());
    return name;
}

std::string* QVCGameUtils::getColorPrefix(CardColor colour, std::string* out) {
    return fill(out, cardColorPrefix(colour));
}

std::string* QVCGameUtils::getCardName(CardValue value, std::string* out) {
    if (value >= kCardValue0 && value <= kCardValue9) {
        char digits[kITOABufferSize];
        // The digits live in a local buffer; fill copies them into out before it goes away.
        return fill(out, ITOA(value, digits, 10));
    }
    return fill(out, specialCardFragment(value));
}

std::string* QVCGameUtils::getCardColorName(CardColor colour, std::string* out) {
    return fill(out, cardColorPicture(colour));
}

std::string* QVCGameUtils::getSpecialCardColorName(std::string* out) {
    return fill(out, cardColorPicture(kCardColorBlack));
}

std::string* QVCGameUtils::getCardValuename(CardValue value, std::string* out) {
    if (!out) return out;
    std::string name;
    getCardName(value, &name);
    // Without this a value with no name would give a picture name made of prefix and extension
    // alone.
    if (name.empty()) return fill(out, "");
    *out = (value > kCardValue9 ? "qv_special_" : "qv_number_") + name + ".png";
    return out;
}

engine::Size QVCGameUtils::getContenSizeForImage(const engine::Sprite* sprite) {
    return sprite ? sprite->getContentSize() : engine::Size();
}

std::string* QVCGameUtils::getSystemFontName(std::string* out) { return fill(out, "Arial"); }

engine::Color3B QVCGameUtils::getColorForTextWRTCurrentTheme() { return {255, 255, 255}; }

char* QVCGameUtils::ITOA(int value, char* buffer, int radix) {
    ENGINE_LOG("Coverting int: %d to string\n", value);
    if (!buffer) ENGINE_LOG_ERROR("ERROR: NULL String passed to ITOA fuction");
    // Checked before any digit is made: radix 0 would divide by zero, and one above 36 would index
    // past the digit string.
    if (radix < 2 || radix > 36) {
        ENGINE_LOG_ERROR("ERROR: Wrong Radius");
        if (buffer) buffer[0] = '\0';
        return nullptr;
    }
    // In any other radix a negative value shows its 32-bit pattern: -1 in radix 16 is "ffffffff".
    const bool negative = radix == 10 && value < 0;
    // The magnitude of INT_MIN does not fit an int; as unsigned it does.
    std::uint32_t rest = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    const auto base = static_cast<std::uint32_t>(radix);
    // Radix 2 gives the longest text, 32 digits; the sign and terminator go only into the final
    // buffer.
    char reversed[32];
    std::size_t count = 0;
    // The body runs at least once, so 0 gives "0". Digits come out lowest first, hence the
    // backward copy below.
    do {
        reversed[count++] = "0123456789abcdefghijklmnopqrstuvwxyz"[rest % base];
        rest /= base;
    } while (rest != 0);

    // For -42 this is 2 digits, the sign and the terminator: 4 bytes.
    const std::size_t needed = count + (negative ? 1 : 0) + 1;
    char* text = buffer ? buffer : new char[needed];
    std::size_t at = 0;
    if (negative) text[at++] = '-';
    while (count > 0) text[at++] = reversed[--count];
    text[at] = '\0';
    return text;
}

float QVCGameUtils::getDesignFontSize(FontSizeType type) const {
    // The negative test must come before the cast, which would turn a negative type into a huge
    // index.
    if (type < 0 || static_cast<std::size_t>(type) >= kBaseFontSizes.size()) return 0.0f;
    const Family* family = familyOf(inventoryResolution_);
    const float multiplier = family ? family->fontMultiplier : 1.0f;
    // A heading in the 1024 x 768 family with larger text on: 18 x 2 x 1.25 = 45.
    // getAdjustedFontSize then applies the window's scale, 0.9375 giving about 42.2.
    return kBaseFontSizes[static_cast<std::size_t>(type)] * multiplier * textSizeFactor();
}

float QVCGameUtils::textSizeFactor() { return comfort::largerText() ? kLargerTextFactor : 1.0f; }

float QVCGameUtils::getAdjustedFontSize(FontSizeType type) const { return getDesignFontSize(type) * imageScaleFactor_; }

engine::Size QVCGameUtils::getSizeForText(const std::string* text, float fontSize, engine::Size constraint) {
    const char* chars = text ? text->c_str() : nullptr;
    const float height = UtilsJNIFunctions::getTextRequiredHeight(chars, fontSize);
    const float width = UtilsJNIFunctions::getTextRequiredWidth(chars, fontSize);
    // A constraint width of exactly 0 means no wrapping, which also keeps the division below from
    // dividing by zero.
    if (constraint.width == 0.0f) return {width, height};
    // Part of a line takes a whole one: a text 250 wide and 20 high in a width of 100 needs 3
    // lines, so the result is 100 x 90. The count comes from total width alone, not from where
    // words break.
    const float lines = std::ceil(width / constraint.width);
    return {constraint.width, height * 1.5f * lines};
}

// These overloads differ only in the option type, which selects the optionLabelKey overload;
// hostLabel turns a null key into "" without asking the host.
std::string QVCGameUtils::getOptionTextForComplexity(GameComplexity value) { return hostLabel(optionLabelKey(value)); }
std::string QVCGameUtils::getOptionTextForDrawMode(GameDrawMode value) { return hostLabel(optionLabelKey(value)); }
std::string QVCGameUtils::getOptionTextTwisterMode(GameTwisterMode value) { return hostLabel(optionLabelKey(value)); }
std::string QVCGameUtils::getOptionTextGameWinTypeDetails(GameTypeDetails value) {
    return hostLabel(optionLabelKey(value));
}
std::string QVCGameUtils::getOptionTextGameWinConditionType(GameWinConditionType value) {
    return hostLabel(optionLabelKey(value));
}
std::string QVCGameUtils::getOptionTextSinglePlayerMode(GameSinglePlayerMode value) {
    return hostLabel(optionLabelKey(value));
}
