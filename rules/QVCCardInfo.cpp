// Card records and the picture names built from their value and colour.
#include "rules/QVCCardInfo.h"

namespace {

// A card always has a picture name: a colour outside the table reads as black, a value outside
// it as its number.
const char* colorPrefix(CardColor color) {
    const char* prefix = cardColorPrefix(color);
    // The fallback still ends in an underscore, so the value can follow directly, as in
    // "qv_7.png".
    return prefix ? prefix : "qv_";
}

const char* colorPicture(CardColor color) {
    const char* picture = cardColorPicture(color);
    // Callers build a std::string from this, which must not be done from a null pointer.
    return picture ? picture : "";
}

std::string valueFragment(CardValue value) {
    // Values up to 9 never reach the special table; 7 becomes "7".
    const char* special = value > kCardValue9 ? specialCardFragment(value) : nullptr;
    return special ? special : std::to_string(static_cast<int>(value));
}

std::string deliver(std::string name, std::string* out) {
    // The copy into out is made first, since returning name may move its text away.
    if (out) *out = name;
    return name;
}

}  // namespace

QVCCardInfo* QVCCardInfo::create(int index, CardValue value, CardColor color, QVCString* playerId) {
    QVCCardInfo* card = createOwned(index, value, color, playerId);
    // The one reference from createOwned passes to the pool, so a caller that wants to keep the
    // card must retain it.
    card->autorelease();
    return card;
}

QVCCardInfo* QVCCardInfo::createOwned(int index, CardValue value, CardColor color, QVCString* playerId) {
    auto* card = new QVCCardInfo();
    card->QVCCardInfo::initCard(index, value, color, playerId);  // this very class: no virtual call
    return card;
}

bool QVCCardInfo::initCard(int cardIndex, CardValue cardValue, CardColor cardColor, QVCString* owner) {
    index = cardIndex;
    value = cardValue;
    color = cardColor;
    playerId = owner;
    // A second call also puts a discarded card back in play, since every field is set again.
    location = kLocationInPlay;
    return true;
}

std::string QVCCardInfo::getImageName(std::string* out) const {
    return deliver(colorPrefix(color) + valueFragment(value) + ".png", out);
}

std::string QVCCardInfo::getCardColorName(std::string* out) const { return deliver(colorPicture(color), out); }

std::string QVCCardInfo::getCardValuename(std::string* out) const {
    // The limit is the same as in valueFragment, so the family and the fragment agree for 0 to 9.
    const char* family = value <= kCardValue9 ? "qv_number_" : "qv_special_";
    return deliver(family + valueFragment(value) + ".png", out);
}

std::string QVCCardInfo::getSpecialCardColorName(std::string* out) const {
    // The card's own colour plays no part: the name stays black even after a colour has been
    // chosen.
    return deliver("qv_colour_black.png", out);
}

bool QVCCardInfo::isSpecialColorCard() const {
    return value == kCardValueWild || value == kCardValueDraw4 || value == kCardValueTwister;
}

void QVCCardInfo::updateColorInfoForSpecialCard(CardColor newColor) {
    // For other cards the call does nothing and reports nothing, so it may be made without testing
    // the card first.
    if (isSpecialColorCard()) color = newColor;
}
