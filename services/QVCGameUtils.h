// The device profile: the screen's resolution family and scale factors, the sprite sheets of that
// family, and the names of pictures, fonts and texts that every screen asks for.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCObject.h"

namespace engine {
class Sprite;
}

// The design sizes the pictures are drawn for, in pixels, landscape.
enum InventoryResolutions : std::int32_t {
    kInventoryResolution480x320 = 0,
    kInventoryResolution960x640 = 1,
    kInventoryResolution1024x768 = 2,
    kInventoryResolution2048x1536 = 3,
};

// Text roles, each with its own base size.
enum FontSizeType : std::int32_t {
    kFontSizeButton = 0,
    kFontSizeTipText = 1,
    kFontSizeCreditsText = 2,
    kFontSizeScore = 3,
    kFontSizeOptionText = 4,
    kFontSizeHeading = 5,
    kFontSizeSmall = 6,
    kFontSizeTableText = 7,
    kFontSizeSmallest = 8,
};

// What the device type can hold on the other platform; "large" is a window 1024 points wide.
enum DeviceTypes : std::int32_t {
    kDeviceTypeSmall = 1,
    kDeviceTypeSmallDoubleDensity = 2,
    kDeviceTypeLarge = 3,
    kDeviceTypeLargeDoubleDensity = 4,
};

// Enough for any ITOA text: 32 binary digits, a sign and the terminator.
inline constexpr int kITOABufferSize = 34;

class QVCGameUtils : public QVCObject {
public:
    static constexpr int kPlatformTypeIOS = 1;
    static constexpr int kPlatformTypeAndroid = 2;

    // The profile of the director's window, classified on the first call. The window must have
    // its final size by then. This platform has no high-resolution content scale, so the
    // director's points are the window's pixels.
    static QVCGameUtils* getInstance();
    // A new autoreleased profile of a window of that many pixels, apart from the singleton.
    static QVCGameUtils* createForWindowSize(engine::Size windowPixels);
    // For tests only: forgets the singleton, so that the next getInstance() classifies the
    // director's window again. The game never calls it: its profile holds for the whole run.
    static void resetInstanceForTesting();

    int getPlatformType() const { return platformType_; }
    int getCurrentDeviceType() const { return deviceType_; }
    InventoryResolutions getInventoryResolution() const { return inventoryResolution_; }
    // The family's design width / height; 480 x 320 for a value outside the families.
    static float getWidthResoutionForInventory(InventoryResolutions resolution);
    static float getHeightResoutionForInventory(InventoryResolutions resolution);
    float getImageScaleFactor() const { return imageScaleFactor_; }
    float getImageMaxScaleFactor() const { return imageMaxScaleFactor_; }

    // The sheets of the family, in loading order; none for a value outside the families.
    static std::span<const char* const> spriteSheetsForInventory(InventoryResolutions resolution);
    // Loads the family's sheets into the sprite-frame and texture caches; done once, at launch.
    void loadImagesForCurrDeviceType() const;

    // Inserts "_iphone" before the four-character extension for families 0 and 1; keeps the name
    // for 2 and 3. A name too short to have such an extension is kept (and logged). Returns name.
    std::string* adjustImageName(std::string* name) const;

    // Card picture names. Each replaces *out (when out is given) and returns out; a colour or
    // value outside the tables gives "".
    static std::string* getColorPrefix(CardColor colour, std::string* out);
    static std::string* getCardName(CardValue value, std::string* out);
    static std::string* getCardColorName(CardColor colour, std::string* out);
    static std::string* getSpecialCardColorName(std::string* out);
    static std::string* getCardValuename(CardValue value, std::string* out);

    // The content size of a sprite; zero for none.
    static engine::Size getContenSizeForImage(const engine::Sprite* sprite);
    static std::string* getSystemFontName(std::string* out);
    static engine::Color3B getColorForTextWRTCurrentTheme();

    // The text of value in radix 2 to 36: a leading "-" only in radix 10, otherwise the value's
    // unsigned 32-bit form; lower-case digits. Writes into buffer (kITOABufferSize bytes always
    // suffice) and returns it. With no buffer it returns a new one of exactly the needed size,
    // which the caller frees with delete[]. A wrong radix gives null (and an empty buffer).
    static char* ITOA(int value, char* buffer, int radix);

    // How much larger than the design the player wants the game's texts: 1, or a step up with the
    // comfort setting for larger text. Read anew each time, so a label takes it when it is made.
    // Every size below includes it; a text sized from the window instead multiplies by it.
    static float textSizeFactor();
    // Base size of the role x family multiplier x text size factor x image scale factor; 0 for an unknown role. For
    // a text straight on a layer, which nothing scales.
    float getAdjustedFontSize(FontSizeType type) const;
    // Base size of the role x family multiplier x text size factor: the size in the family's design, for a text
    // inside a node that the image scale factor scales already (a seat's badge). 0 for an
    // unknown role.
    float getDesignFontSize(FontSizeType type) const;

    // The room a text needs, from the host's measurements (height first, then width). With a
    // constraint width the text wraps to it: (constraint width, line height x 1.5 x lines). The
    // constraint's height is not used.
    static engine::Size getSizeForText(const std::string* text, float fontSize, engine::Size constraint);

    // The host's label of an option value; "" for a value without a label key.
    static std::string getOptionTextForComplexity(GameComplexity value);
    static std::string getOptionTextForDrawMode(GameDrawMode value);
    static std::string getOptionTextTwisterMode(GameTwisterMode value);
    static std::string getOptionTextGameWinTypeDetails(GameTypeDetails value);
    static std::string getOptionTextGameWinConditionType(GameWinConditionType value);
    static std::string getOptionTextSinglePlayerMode(GameSinglePlayerMode value);

private:
    explicit QVCGameUtils(engine::Size windowPixels);

    // Assigned once, in the constructor.
    int platformType_ = 0;
    InventoryResolutions inventoryResolution_ = kInventoryResolution480x320;
    float imageScaleFactor_ = 0.0f;
    float imageMaxScaleFactor_ = 0.0f;
    // Only the other platform assigns it: here it stays 0, which matches no DeviceTypes value.
    int deviceType_ = 0;
};

// Adds the frames of name + ".plist" to the sprite-frame cache and makes sure the texture
// name + ".png" is in the texture cache. False (the caches log why) when either is missing.
bool loadSpriteCacheForTexture(std::string_view name);
