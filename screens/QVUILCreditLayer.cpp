// The credits screen.
#include "screens/QVUILCreditLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "screens/MenuWheel.h"
#include "services/QVCGameManager.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "ui/FittedLabel.h"
#include "ui/LayerScene.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

// A centred label in the theme colour, in the box the host's measurement gives within width x
// height (grown to the lines it wraps to, within the same room); the caller places it.
engine::Label* addCreditText(engine::Node* parent, const std::string& text, float fontSize, engine::Size within) {
    std::string font;
    QVCGameUtils::getSystemFontName(&font);
    const engine::Size box = QVCGameUtils::getSizeForText(&text, fontSize, within);
    engine::Label* label = engine::Label::create(text, font, fontSize, box, engine::TextAlignment::Center);
    // The callers stack the texts by their heights, so the label must have its final height before
    // it is returned.
    growLabelToItsLines(label, within.height);
    label->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    parent->addChild(label, 0);
    return label;
}

}  // namespace

engine::Scene* QVUILCreditLayer::scene() { return sceneWithLayer<QVUILCreditLayer>(); }

// Builds the screen from the back forwards: background, wheel, texts, button. The heading and the
// thanks hang from the upper part of the window, while the rights notice stands on the bottom
// edge.
bool QVUILCreditLayer::init() {
    if (!QVUILBaseLayer::init()) return false;
    // Has to be the tag that the back button is added with at the end, or Escape finds no button
    // to press.
    setBackButtonTag(kBackButtonTag);
    const float W = windowSize_.width;
    const float H = windowSize_.height;

    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create();
    background->initBackground();
    background->setPosition(W / 2.0f, H / 2.0f);
    addChild(background, 0, kBackgroundTag);

    // Without the picture the screen is still built: the width below becomes 0 and the texts take
    // nearly the whole window.
    engine::Sprite* wheel = makeMenuWheel();
    if (wheel) addChild(wheel, 0);

    // The texts take the room right of the wheel's visible half.
    const float s = QVUIObject::getFinalScaleFactor(true);
    // The content size is unscaled, so the lines below multiply it by the same factor
    // makeMenuWheel gives the sprite.
    const float wheelWidth = wheel ? wheel->getContentSize().width : 0.0f;
    // T is the widest a text may be and X the centre they share. In a window 1000 wide with a
    // scaled wheel of 400, T is 760 and X is 585, so a full-width text runs from 205 to 965, just
    // clear of the wheel's edge at 200.
    const float T = 0.95f * (W - 0.5f * wheelWidth * s);
    const float L = 0.3f * wheelWidth * s + 0.05f * W;
    const float X = (W + L) / 2.0f;

    const QVCGameUtils* profile = QVCGameUtils::getInstance();
    const QVCLocalizabaleString* texts = QVCLocalizabaleString::create();
    const float creditsSize = profile->getAdjustedFontSize(kFontSizeCreditsText);

    engine::Label* heading = addCreditText(this, texts->getStringForKey("CreditsHeading"),
                                           profile->getAdjustedFontSize(kFontSizeHeading), {T, 0.2f * H});
    const float headingHeight = heading->getContentSize().height;
    // Puts the heading's upper edge at three quarters of the window height.
    heading->setPosition(X, 0.75f * H - headingHeight / 2.0f);

    engine::Label* thanks = addCreditText(this, texts->getStringForKey("CreditsThanks"), creditsSize, {T, 0.5f * H});
    const float thanksHeight = thanks->getContentSize().height;
    // Goes down to the heading's lower edge, leaves a gap of 2% of the height, then goes down half
    // of this text's own height.
    thanks->setPosition(X, heading->getPositionY() - headingHeight / 2.0f - 0.02f * H - thanksHeight / 2.0f);

    engine::Label* rights = addCreditText(this, texts->getStringForKey("CreditsRightsNotice"), creditsSize,
                                          {T, 0.15f * H});
    // A centre at 0.6 of its own height leaves a tenth of that height free below the text.
    rights->setPosition(X, 0.6f * rights->getContentSize().height);

    QVUIGameButton* back = QVUIGameButton::create();
    back->initGameButton("btn_game_back.png", "btn_game_back_glow.png", "", true, this,
                         profile->getAdjustedFontSize(kFontSizeButton));
    const engine::Size backSize = back->adjustedContentSize();
    back->setPosition(0.05f * W + backSize.width / 2.0f, 0.02f * H + backSize.height / 2.0f);
    addChild(back, 10, kBackButtonTag);
    return true;
}

void QVUILCreditLayer::onGameButtonClick(QVUIGameButton* button) {
    if (button->getTag() != kBackButtonTag) return;
    // The button stops taking touches before the switch, so a second tap cannot ask for the menu
    // again.
    engine::Director::shared().touchDispatcher().removeHandler(button);
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
}
