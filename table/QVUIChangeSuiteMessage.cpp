// The colour-changed sign.
#include "table/QVUIChangeSuiteMessage.h"

#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/core/Log.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "ui/FittedLabel.h"
#include "table/WidgetPlacement.h"

namespace {

// One colour's sign: the sprite frame to show and the key under which the host's sentence is
// looked up.
struct Sign {
    const char* picture;
    const char* key;
};

// Indexed by CardColor - 1.
constexpr Sign kSigns[] = {
    {"colour_green.png", "SuiteChangedGreen"},
    {"colour_red.png", "SuiteChangedRed"},
    {"colour_yellow.png", "SuiteChangedYellow"},
    {"colour_blue.png", "SuiteChangedBlue"},
};

}  // namespace

// Null when initWithCardColor refuses the colour, so a caller must check before adding the sign to
// a parent.
QVUIChangeSuiteMessage* QVUIChangeSuiteMessage::create(CardColor color) {
    return engine::createInitialised<QVUIChangeSuiteMessage>(
        [color](QVUIChangeSuiteMessage& sign) { return sign.initWithCardColor(color); });
}

bool QVUIChangeSuiteMessage::initWithCardColor(CardColor color) {
    if (!QVUIObject::init()) return false;
    // This check guards the table lookup below: a colour outside green to blue, such as a wild
    // card's, would index past kSigns.
    if (color < kCardColorGreen || color > kCardColorBlue) {
        ENGINE_LOG_ERROR("colour-changed sign refused: colour %d has no sign", static_cast<int>(color));
        return false;
    }
    // Green gives entry 0 and blue the last one, so the table must keep the order of the CardColor
    // values.
    const Sign& sign = kSigns[color - kCardColorGreen];
    const std::string sentence = QVCLocalizabaleString::create()->getStringForKey(sign.key);
    setAnchorPoint({0.5f, 0.5f});
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(sign.picture);
    // A missing picture does not fail the sign: it is still built, but the text's box and place
    // then come from whatever size the base init left.
    if (picture) {
        placeAtHalfItsSize(picture);
        addChild(picture, 0);
        setContentSize(picture->getContentSize());
    }
    const engine::Size size = getContentSize();
    const float fontSize = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeTableText);
    // Above the leaves: larger text grows only as far as the usual size's box.
    engine::Label* label = makeLabelInUsualBox(sentence, fontSize, {0.8f * size.width, 0.6f * size.height},
                                               engine::TextAlignment::Left);
    // For a picture of 200 by 100 the text's box is 160 by 60 and the label is placed at (100,
    // 65), a little above the middle.
    label->setPosition(0.5f * size.width, 0.65f * size.height);
    addChild(label, 10);
    return true;
}
