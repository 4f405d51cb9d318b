// The tips screen and overlay: building a page and turning it.
#include "screens/QVUITipSprite.h"

#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "ui/FittedLabel.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCSettingManager.h"
#include "services/UtilsJNIFunctions.h"
#include "table/QVUICardPile.h"
#include "table/QVUITwisterProtection.h"
#include "ui/LayerScene.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

// The buttons are listed apart from the rest of the page because they must also leave touch
// dispatch, while the nodes in kPageTags are simply removed.
constexpr int kButtonTags[] = {QVUITipSprite::kBackTag, QVUITipSprite::kNextTag, QVUITipSprite::kPreviousTag};
constexpr int kPageTags[] = {QVUITipSprite::kHeadingTag, QVUITipSprite::kBodyTag, QVUITipSprite::kPictureTag,
                             QVUITipSprite::kProtectionTag};

// Shares of the window.
constexpr float kPictureX = 0.15f;
constexpr float kTextMargin = 0.05f;   // right of a text beside a picture
// Taken off both sides, this leaves 0.7 of the width to the text when the layer is as wide as the
// window and unscaled.
constexpr float kTextInset = 0.15f;    // each side of a text across the page
constexpr float kTextHeight = 0.7f;
constexpr float kHeadingWidth = 0.9f;
constexpr float kHeadingHeight = 0.15f;
// Where a picture's neighbours begin, as a share of its size from its centre.
constexpr float kPictureReach = 0.6f;

}  // namespace

engine::Scene* QVUITipSprite::scene() { return sceneWithLayer<QVUITipSprite>(); }

QVUITipSprite* QVUITipSprite::create() {
    return engine::createInitialised<QVUITipSprite>([](QVUITipSprite& tips) { return tips.init(); });
}

bool QVUITipSprite::init() {
    if (!QVUILBaseLayer::init()) return false;
    setBackButtonTag(kBackTag);
    // Sent for each layer made, whether it becomes the help screen or an overlay. Turning a page
    // does not send it again.
    UtilsJNIFunctions::eventGameHelp();
    initAndDisplayNextTip();
    return true;
}

void QVUITipSprite::initAndDisplayNextTip() {
    // The cursor is moved and stored by the same call that returns the tip to show, so calling
    // this twice skips a page.
    displayTipForTipType(static_cast<TipType>(QVCSettingManager::getInstance()->getAndUpdateNextTip()));
}

// Builds a whole page from the tip's entry. Background, heading and text replace their
// forerunners, but the buttons and pictures are simply added, so an earlier page has to be cleared
// with removeAllButtonListners first, as turnPage does.
void QVUITipSprite::displayTipForTipType(TipType type) {
    const TipPage* page = tipPageFor(type);
    // A type without a page is only logged: nothing is built, and shown_ keeps its value.
    if (!page) {
        ENGINE_LOG_ERROR("tips: no page %d", type);
        return;
    }
    shown_ = type;
    // Set before anything is placed, because the heading, the picture and the text all take their
    // positions from the content size.
    setContentSize(windowSize_);
    removeChildByTag(kBackgroundTag, true);
    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create(QVUILBackgroundLayer::Picture::Help);
    background->setPosition(0.5f * windowSize_.width, 0.5f * windowSize_.height);
    addChild(background, kBackgroundZ, kBackgroundTag);
    // Needs the new background in place, since the buttons are spread over its drawn size.
    displayButtonOnBkgScreen();
    displayHeading(type);

    const float W = windowSize_.width;
    const float H = windowSize_.height;
    const float S = getScale();
    const float w = getContentSize().width;
    // Half the layer's drawn height, the line on which both the picture and the text are centred.
    const float centreHeight = getContentSize().height * S * 0.5f;
    const std::string body = getTextForTipType(type);
    // In an unscaled window 1000 wide, with a picture 200 wide centred at 150, right is 150 + 0.6
    // * 200 = 270, and the text gets 1000 - 270 - 50 = 680. A null picture leads to the layout
    // across the page.
    if (const engine::Node* picture = displayPicture(*page)) {
        const float right = rightEdgeOf(picture);
        displayTextWithStartingPosWithContentsSizeWithBkgImg(body, {right, centreHeight},
                                                             {W - right - w * S * kTextMargin, H * kTextHeight});
    } else {
        // For an unscaled window 1000 wide the inset is 150, and the text gets the 700 between the
        // two.
        const float inset = w * S * kTextInset;
        displayTextWithStartingPosWithContentsSizeWithBkgImg(body, {inset, centreHeight},
                                                             {W - 2.0f * inset, H * kTextHeight});
    }
}

void QVUITipSprite::displayButtonOnBkgScreen() {
    const engine::Node* background = getChildByTag(kBackgroundTag);
    // The size as drawn, scale included, keeps the buttons at the same spots of the picture on any
    // window. The window's size stands in when there is no background.
    const engine::Size size = background ? scaledContentSize(*background) : windowSize_;
    addButton(kBackTag, "back.png", "back_glow.png", {size.width * 0.06f, size.height * 0.06f});
    addButton(kPreviousTag, "left.png", "left_glow.png", {size.width * 0.75f, size.height * 0.06f});
    addButton(kNextTag, "right.png", "right_glow.png", {size.width * 0.85f, size.height * 0.06f});
}

QVUIGameButton* QVUITipSprite::addButton(int tag, const char* picture, const char* glow, engine::Vec2 position) {
    // The layer itself is the delegate, so each click arrives in onGameButtonClick and is told
    // apart by the tag given below.
    QVUIGameButton* button = QVUIGameButton::create(picture, glow, "", true, this,
                                                    QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeButton));
    button->setPosition(position);
    addChild(button, kButtonZ, tag);
    return button;
}

void QVUITipSprite::displayHeading(TipType type) {
    removeChildByTag(kHeadingTag, true);
    const float size = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeHeading);
    engine::Label* heading =
        makeFittedLabel(getHeadingForTipType(type), size,
                        {kHeadingWidth * windowSize_.width, kHeadingHeight * windowSize_.height},
                        engine::TextAlignment::Center);
    heading->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    // The heading hangs from the window's top by its own height: one 50 high has its centre 30
    // below the edge, which leaves a gap of 5 above it. A heading of several lines moves down
    // accordingly.
    heading->setPosition(getContentSize().width * 0.5f, windowSize_.height - 0.6f * heading->getContentSize().height);
    addChild(heading, kButtonZ, kHeadingTag);
}

engine::Node* QVUITipSprite::displayPicture(const TipPage& page) {
    const engine::Vec2 at{getAdditionalWidth() + windowSize_.width * kPictureX,
                          getContentSize().height * getScale() * 0.5f};
    engine::Node* picture = nullptr;
    if (page.picture == TipPicture::DrawPile) {
        QVUICardPile* pile = QVUICardPile::create();
        if (!pile) return nullptr;
        // Enabled for its looks; it is taken out of touch dispatch right after, so that a tap on
        // it does nothing.
        pile->enableCardsPile(true);
        // It moves as on the table, but this one is only a picture.
        engine::Director::shared().touchDispatcher().removeHandler(pile);
        picture = pile;
    } else if (page.picture != TipPicture::None) {
        picture = getSpecialCardOfValueWithColor(page.cardValue, page.cardColor);
    }
    // Reached for a text page and also when a card's picture could not be made. The caller then
    // lays the text across the whole page, so no empty space is left.
    if (!picture) return nullptr;
    picture->setPosition(at);
    addChild(picture, kPictureZ, kPictureTag);

    if (page.picture == TipPicture::TwisterCard) {
        if (QVUITwisterProtection* badge = QVUITwisterProtection::create()) {
            // Its picture's centre goes under the card's, half the picture's height below the
            // card's lower edge. The badge draws the picture centred on its own bottom-left
            // corner, so the badge itself sits half its size up and right of that point.
            const float lowerEdge = at.y - picture->getContentSize().height * getScale() * kPictureReach;
            const engine::Size size = badge->adjustedContentSize();
            // With a card 300 high centred at 400, unscaled, lowerEdge is 400 - 0.6 * 300 = 220,
            // which is 30 under the card's real edge at 250. Only x is moved by half the badge's
            // size.
            badge->setPosition(at.x + 0.5f * size.width, lowerEdge);
            addChild(badge, kPictureZ, kProtectionTag);
        }
    }
    // The card or pile is returned, not the badge: the text's left edge is measured from this node
    // alone.
    return picture;
}

// Half the width reaches the picture's edge and the other tenth is the gap: a picture 200 wide
// pushes the text 120 right of its centre, 20 past its edge.
float QVUITipSprite::rightEdgeOf(const engine::Node* picture) const {
    return picture->getPositionX() + picture->getContentSize().width * getScale() * kPictureReach;
}

// A card is put together from two sprite frames, the colour's as the base and the value's on top.
// Without the base there is no card and the result is null; without the value's frame the plain
// base is returned.
engine::Sprite* QVUITipSprite::getSpecialCardOfValueWithColor(CardValue value, CardColor colour) const {
    std::string valueName;
    std::string colourName;
    QVCGameUtils::getCardValuename(value, &valueName);
    QVCGameUtils::getCardColorName(colour, &colourName);
    ENGINE_LOG("txtCardValue :%s  txtCardColor :%s", valueName.c_str(), colourName.c_str());
    engine::Sprite* card = engine::Sprite::createWithSpriteFrameName(colourName);
    if (!card) return nullptr;
    if (engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(valueName)) {
        const engine::Size size = card->getContentSize();
        // The face is a child of the card, so its position is in the card's own coordinates and it
        // follows the card wherever the caller puts it.
        face->setPosition(0.5f * size.width, 0.5f * size.height);
        card->addChild(face, 10, kCardValueTag);
    }
    return card;
}

void QVUITipSprite::displayTextWithStartingPosWithContentsSizeWithBkgImg(const std::string& text, engine::Vec2 start,
                                                                         engine::Size box) {
    removeChildByTag(kBodyTag, true);
    const float size = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeTipText);
    engine::Label* body = makeFittedLabel(text, size, box, engine::TextAlignment::Left);
    body->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    // The label is placed by its centre, so half of its real width is added to keep the left edge
    // at start.x. With a start of 270 and a fitted label 600 wide the centre is 570; using the
    // box's width instead would shift short texts to the right.
    body->setPosition(start.x + 0.5f * body->getContentSize().width, start.y);
    addChild(body, kBodyZ, kBodyTag);
}

void QVUITipSprite::removeAllButtonListners() {
    engine::TouchDispatcher& dispatcher = engine::Director::shared().touchDispatcher();
    for (int tag : kButtonTags) {
        // A button that is already gone is passed over, so a second call finds nothing to do.
        if (auto* button = dynamic_cast<QVUIGameButton*>(getChildByTag(tag))) {
            // Out of dispatch before it is removed, so that the dispatcher is not left with a
            // handler whose node has gone.
            dispatcher.removeHandler(button);
            removeChild(button, true);
        }
    }
    for (int tag : kPageTags) removeChildByTag(tag, true);
}

// Takes the whole old page down, then builds the new one. The order cannot be swapped: the two
// pages use the same tags, and clearing afterwards would hit the new buttons and texts.
void QVUITipSprite::turnPage(int tip) {
    removeAllButtonListners();
    removeChildByTag(kBackgroundTag, true);
    displayTipForTipType(static_cast<TipType>(tip));
}

void QVUITipSprite::onGameButtonClick(QVUIGameButton* button) {
    // The overlay takes itself off the table inside this handler: it must last until the end.
    const engine::RefPtr<QVUITipSprite> keep(this);
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    switch (button->getTag()) {
    case kNextTag:
        ENGINE_LOG("Next button clicked");
        // The settings move the stored cursor and return the new tip, so the place in the tour is
        // kept even if the player leaves right after.
        turnPage(settings->getAndUpdateNextTip());
        break;
    case kPreviousTag:
        ENGINE_LOG("Prev button clicked");
        turnPage(settings->getAndUpdatePrevTip());
        break;
    case kBackTag:
        ENGINE_LOG("Back button clicked");
        if (isInGame) {
            // Cleared before the delegate is called, so that a second back click arriving
            // meanwhile would not report the closing again.
            isInGame = false;
            // The delegate hears of it while the overlay is still a child of its parent; the
            // buttons and the overlay go after it returns. An overlay without a delegate closes
            // silently.
            if (tipDelegate) tipDelegate->onTipSpriteDismissed();
            removeAllButtonListners();
            removeFromParentAndCleanup(true);
        } else {
            // The buttons go before the switch, so a second tap cannot turn the page or ask for
            // the menu again while the screen is leaving.
            removeAllButtonListners();
            QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
        }
        break;
    default:
        break;
    }
}
