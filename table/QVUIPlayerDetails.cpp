// A player's badge.
#include "table/QVUIPlayerDetails.h"

#include <limits>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "rules/QVCString.h"
#include "services/QVCGameUtils.h"
#include "table/TableLayout.h"
#include "table/WidgetPlacement.h"
#include "ui/FittedLabel.h"

namespace {

// Builds a seat's badge as one node whose children are later found by tag. Creation stores the
// seat tag, which picks the picture frames; the background then fixes the node's content size, and
// the name and the card count are placed from that size, so the steps must keep this order. A seat
// tag with no background frame still gives a working node, with a name but no picture. Later count
// updates look the number's label up by its tag and rewrite its text.
std::string tableFont() {
    std::string font;
    QVCGameUtils::getSystemFontName(&font);
    return font;
}

// The badge is scaled by the device's factor like every seat's node, so its texts take the
// family's design size: scaled once with the badge, they keep their proportion to the avatar in
// a window of any shape.
float tableTextSize() { return QVCGameUtils::getInstance()->getDesignFontSize(kFontSizeTableText); }

}  // namespace

QVUIPlayerDetails* QVUIPlayerDetails::create(QVCString* name, int playerSpaceTag) {
    return engine::createInitialised<QVUIPlayerDetails>(
        [&](QVUIPlayerDetails& badge) { return badge.initWithPlayerNamePlayerSpaceTag(name, playerSpaceTag); });
}

bool QVUIPlayerDetails::initWithPlayerNamePlayerSpaceTag(QVCString* name, int spaceTag) {
    if (!QVUIObject::init()) return false;
    playerSpaceTag_ = spaceTag;
    setAnchorPoint({0.5f, 0.5f});
    // The seat tag must be stored before this call, because both frame names are chosen from it.
    // The call leaves the background under its tag, or no such child when the seat or the frame is
    // unknown, which is why the lookup below may give null.
    addAvatarImage();
    const engine::Node* background = getChildByTag(kBackgroundTag);
    if (background) setContentSize(background->getContentSize());
    const engine::Size size = getContentSize();

    // The name's box grows with larger text, or its lower strokes would be cut.
    const engine::Size nameBox{1.2f * size.width, 0.5f * size.height * QVCGameUtils::textSizeFactor()};
    // A null name gives an empty label rather than none, so the child with the name's tag exists
    // for code that looks it up.
    engine::Label* alias = engine::Label::create(name ? name->getString() : "", tableFont(), tableTextSize(), nameBox,
                                                 engine::TextAlignment::Center);
    // A long name made larger goes back toward the usual size rather than be cut at its box's
    // sides.
    shrinkToFit(alias, {nameBox.width, std::numeric_limits<float>::max()},
                tableTextSize() / QVCGameUtils::textSizeFactor());
    const float below = background ? background->boundingBox().minY() : 0.0f;
    // The label's height is read after the shrinking above, so the name hangs from the picture's
    // lower edge at the size it ends up with. With no background it hangs from the node's own
    // bottom line, y = 0.
    alias->setPosition(size.width / 2.0f, below - alias->getContentSize().height / 2.0f);
    alias->setColor({255, 255, 255});
    addChild(alias, 7, kNameTag);
    addCardCountImage();
    return true;
}

void QVUIPlayerDetails::getBkgImgName(std::string* name) const {
    if (isPlayerSpaceTag(playerSpaceTag_)) *name = "player_detail_4.png";
}

void QVUIPlayerDetails::getAvatarImgName(std::string* name) const {
    switch (playerSpaceTag_) {
        case kSpaceBottom: *name = "avatar_1.png"; break;
        case kSpaceRight: *name = "avatar_4.png"; break;
        case kSpaceTop: *name = "avatar_2.png"; break;
        case kSpaceLeft: *name = "avatar_3.png"; break;
        default: break;
    }
}

void QVUIPlayerDetails::addAvatarImage() {
    std::string backgroundName;
    std::string avatarName;
    getBkgImgName(&backgroundName);
    getAvatarImgName(&avatarName);
    // An empty name means the seat tag is outside the four seats. Nothing is added then, and the
    // content size stays as it was.
    if (backgroundName.empty()) return;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(backgroundName);
    engine::Sprite* avatar = engine::Sprite::createWithSpriteFrameName(avatarName);
    if (!background) return;
    setContentSize(background->getContentSize());
    placeAtHalfItsSize(background);
    addChild(background, 1, kBackgroundTag);
    // The background is already in place here, so a missing avatar frame still leaves a badge with
    // its size and background.
    if (!avatar) return;
    avatar->setPosition(background->getPosition());
    addChild(avatar, 5, kAvatarTag);
}

void QVUIPlayerDetails::addCardCountImage() {
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("card_number.png");
    if (!badge) return;
    const engine::Size size = getContentSize();
    const engine::Size badgeSize = badge->getContentSize();
    const bool sideSeat = playerSpaceTag_ == kSpaceRight || playerSpaceTag_ == kSpaceLeft;
    // The count starts at 80% of the picture and reaches outward. For a 100 by 100 picture and a
    // 20 by 20 count badge, a side seat gets (50, 90) and the bottom or top seat gets (90, 50).
    // Its order 0 is below the background's 1, so the overlapping fifth lies behind the picture.
    badge->setPosition(sideSeat ? engine::Vec2(size.width / 2.0f, 0.8f * size.height + badgeSize.height / 2.0f)
                                : engine::Vec2(0.8f * size.width + badgeSize.width / 2.0f, size.height / 2.0f));
    addChild(badge, 0, kCountBadgeTag);
    engine::Label* count = engine::Label::create("0", tableFont(), tableTextSize());
    count->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    count->setPosition(badge->getPosition());
    addChild(count, 11, kCountTag);
}

void QVUIPlayerDetails::updaetCardCount(int count) {
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kCountTag));
    // The number's label is missing when the count badge's frame could not be made, since
    // addCardCountImage then returns before adding it; the update is then skipped.
    if (!label) return;
    char digits[kITOABufferSize];
    label->setString(QVCGameUtils::ITOA(count, digits, 10));
}
