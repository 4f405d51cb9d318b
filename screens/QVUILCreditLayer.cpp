// The credits screen.
#include "screens/QVUILCreditLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "screens/CreditsLayout.h"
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
// height at the usual size (grown to the lines it wraps to, within the same room); the caller
// places it. Larger text grows only as far as that box, or the thanks would run into the rights.
engine::Label* addCreditText(engine::Node* parent, const std::string& text, float fontSize, engine::Size within) {
    engine::Label* label = makeLabelInUsualBox(text, fontSize, within, engine::TextAlignment::Center);
    growLabelToItsLines(label, within.height);
    label->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    parent->addChild(label, 0);
    return label;
}

}  // namespace

engine::Scene* QVUILCreditLayer::scene() { return sceneWithLayer<QVUILCreditLayer>(); }

QVUILCreditLayer* QVUILCreditLayer::create() {
    return engine::createInitialised<QVUILCreditLayer>([](QVUILCreditLayer& layer) { return layer.init(); });
}

// Builds the screen in two passes: the column gives each text the room it may fill, then the
// heights the labels really came out with decide where they are stacked. The labels have no
// position of their own until the second pass.
bool QVUILCreditLayer::init() {
    if (!QVUILBaseLayer::init()) return false;
    setBackButtonTag(kBackButtonTag);
    const float W = windowSize_.width;
    const float H = windowSize_.height;

    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create(QVUILBackgroundLayer::Picture::Menu);
    background->setPosition(W / 2.0f, H / 2.0f);
    addChild(background, 0, kBackgroundTag);

    engine::Sprite* wheel = makeMenuWheel();
    // The wheel is null when its picture is missing; the screen then goes on without it.
    if (wheel) addChild(wheel, 0);

    // The wheel is made before this because its width goes into the column; without a wheel the
    // column is worked out for a width of 0.
    const CreditsColumn column = creditsColumn(windowSize_, wheel ? wheel->getContentSize().width : 0.0f,
                                               QVUIObject::getFinalScaleFactor(true));
    const QVCGameUtils* profile = QVCGameUtils::getInstance();
    const QVCLocalizabaleString* texts = QVCLocalizabaleString::create();
    // The thanks and the rights notice share this size; the heading has its own.
    const float creditsSize = profile->getAdjustedFontSize(kFontSizeCreditsText);
    engine::Label* heading = addCreditText(this, texts->getStringForKey("CreditsHeading"),
                                           profile->getAdjustedFontSize(kFontSizeHeading), column.headingRoom);
    engine::Label* thanks =
        addCreditText(this, texts->getStringForKey("CreditsThanks"), creditsSize, column.thanksRoom);
    engine::Label* rights =
        addCreditText(this, texts->getStringForKey("CreditsRightsNotice"), creditsSize, column.rightsRoom);
    // This has to wait until all three labels exist: a translation that wraps to more lines makes
    // its label taller, and that height moves the stack.
    const CreditsStack stack = creditsStack(H, heading->getContentSize().height, thanks->getContentSize().height,
                                            rights->getContentSize().height);
    heading->setPosition(column.centreX, stack.headingY);
    thanks->setPosition(column.centreX, stack.thanksY);
    rights->setPosition(column.centreX, stack.rightsY);

    QVUIGameButton* back = QVUIGameButton::create("btn_game_back.png", "btn_game_back_glow.png", "", true, this,
                                                  profile->getAdjustedFontSize(kFontSizeButton));
    // The position depends on the button's size on screen, so the button is created first and
    // placed afterwards.
    back->setPosition(creditsBackButtonPosition(windowSize_, back->adjustedContentSize()));
    // The order 10 puts the button above the background, wheel and texts, which are all at 0. The
    // tag is the one given to setBackButtonTag and tested in onGameButtonClick.
    addChild(back, 10, kBackButtonTag);
    return true;
}

void QVUILCreditLayer::onGameButtonClick(QVUIGameButton* button) {
    if (button->getTag() != kBackButtonTag) return;
    // The button stops taking touches before the scene change is asked for, so a second tap cannot
    // ask for it again.
    engine::Director::shared().touchDispatcher().removeHandler(button);
    QVCGameManager::getInstance()->runSceneWithID(kSceneSinglePlayerMenu);
}
