// Card records and the picture names built from their value and colour.
#include "rules/QVCCardInfo.h"

namespace {

const char* colorPrefix(CardColor color) {
    switch (color) {
        case kCardColorBlack: return "qv_";
        case kCardColorGreen: return "qv_green_";
        case kCardColorRed: return "qv_red_";
        case kCardColorYellow: return "qv_yellow_";
        case kCardColorBlue: return "qv_blue_";
    }
    return "qv_";
}

const char* colorPicture(CardColor color) {
    switch (color) {
        case kCardColorBlack: return "qv_colour_black.png";
        case kCardColorGreen: return "qv_colour_green.png";
        case kCardColorRed: return "qv_colour_red.png";
        case kCardColorYellow: return "qv_colour_yellow.png";
        case kCardColorBlue: return "qv_colour_blue.png";
    }
    return "";
}

std::string valueFragment(CardValue value) {
    if (value >= kCardValue0 && value <= kCardValue9) return std::to_string(static_cast<int>(value));
    switch (value) {
        case kCardValueSkip: return "skip";
        case kCardValueReverse: return "reverse";
        case kCardValueDraw2: return "draw2";
        case kCardValueWild: return "wild";
        case kCardValueDraw4: return "draw4";
        case kCardValueTwister: return "twister";
        default: return std::to_string(static_cast<int>(value));
    }
}

std::string deliver(std::string name, std::string* out) {
    if (out) *out = name;
    return name;
}

}  // namespace

QVCCardInfo* QVCCardInfo::create(int index, CardValue value, CardColor color, QVCString* playerId) {
    QVCCardInfo* card = engine::makeAutoreleased<QVCCardInfo>();
    card->initCard(index, value, color, playerId);
    return card;
}

bool QVCCardInfo::initCard(int cardIndex, CardValue cardValue, CardColor cardColor, QVCString* owner) {
    index = cardIndex;
    value = cardValue;
    color = cardColor;
    playerId = owner;
    location = kLocationInPlay;
    return true;
}

std::string QVCCardInfo::getImageName(std::string* out) const {
    return deliver(colorPrefix(color) + valueFragment(value) + ".png", out);
}

std::string QVCCardInfo::getCardColorName(std::string* out) const { return deliver(colorPicture(color), out); }

std::string QVCCardInfo::getCardValuename(std::string* out) const {
    const char* family = value <= kCardValue9 ? "qv_number_" : "qv_special_";
    return deliver(family + valueFragment(value) + ".png", out);
}

std::string QVCCardInfo::getSpecialCardColorName(std::string* out) const {
    return deliver("qv_colour_black.png", out);
}

bool QVCCardInfo::isSpecialColorCard() const {
    return value == kCardValueWild || value == kCardValueDraw4 || value == kCardValueTwister;
}

void QVCCardInfo::updateColorInfoForSpecialCard(CardColor newColor) {
    if (isSpecialColorCard()) color = newColor;
}
