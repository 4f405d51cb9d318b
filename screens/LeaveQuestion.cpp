// The question's panel, text and buttons, and its one answer.
#include "screens/LeaveQuestion.h"

#include <utility>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/core/RefPtr.h"
#include "screens/LeaveQuestionLayout.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "ui/FittedLabel.h"
#include "ui/QVUIGameButton.h"

namespace {

// Builds a panel with a text and two buttons above it, then turns the first click on either button
// into one call of the stored answer. Creation passes the keys and the answer to the initialiser,
// which places everything from one layout. A click takes the answer out, removes the question from
// its parent and only then calls it.
constexpr int kPanelZ = 0;
constexpr int kContentZ = 10;

}  // namespace

LeaveQuestion* LeaveQuestion::create(const char* questionKey, const char* yesKey, Answer answer) {
    return create(questionKey, yesKey, "QuestionNo", std::move(answer));
}

LeaveQuestion* LeaveQuestion::create(const char* questionKey, const char* yesKey, const char* noKey, Answer answer) {
    return engine::createInitialised<LeaveQuestion>([&](LeaveQuestion& question) {
        return question.initWithQuestion(questionKey, yesKey, noKey, std::move(answer));
    });
}

bool LeaveQuestion::initWithQuestion(const char* questionKey, const char* yesKey, const char* noKey, Answer answer) {
    if (!QVUILBaseLayer::init()) return false;
    answer_ = std::move(answer);
    // The back key answers no, before the menu under it hears the key.
    setBackButtonTag(kNoTag);
    const QVCLocalizabaleString* texts = QVCLocalizabaleString::create();
    // Both strings are filled before the buttons are made and must not be reassigned later, since
    // the buttons are given pointers to their characters.
    yesText_ = texts->getStringForKey(yesKey);
    noText_ = texts->getStringForKey(noKey);
    const float fontSize = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeButton);

    QVUIGameButton* no = QVUIGameButton::create("main_btn.png", "main_btn_glow.png", noText_.c_str(), true, this, fontSize);
    QVUIGameButton* yes = QVUIGameButton::create("main_btn.png", "main_btn_glow.png", yesText_.c_str(), true, this, fontSize);
    // The buttons are required, for the layout measures one of them and the question cannot be
    // answered without them. The panel's picture below is optional.
    if (!no || !yes) return false;
    // Measuring the no button is enough: both use the same pictures and font size.
    const LeaveQuestionLayout places = leaveQuestionLayout(windowSize_, no->adjustedContentSize(), fontSize);

    if (engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("btn_background.png")) {
        const engine::Size picture = panel->getContentSize();
        // Guards the divisions against an empty picture. The axes scale apart, so a picture of 200
        // by 100 stretched to a panel of 300 by 200 gets 1.5 and 2.
        if (picture.width > 0.0f && picture.height > 0.0f)
            panel->setScale(places.panel.width / picture.width, places.panel.height / picture.height);
        panel->setPosition(places.centre);
        addChild(panel, kPanelZ, kPanelTag);
    }
    engine::Label* text =
        makeFittedLabel(texts->getStringForKey(questionKey), fontSize, places.textRoom, engine::TextAlignment::Center);
    text->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    text->setPosition(places.text);
    addChild(text, kContentZ, kTextTag);

    no->setPosition(places.no);
    addChild(no, kContentZ, kNoTag);
    yes->setPosition(places.yes);
    addChild(yes, kContentZ, kYesTag);
    return true;
}

void LeaveQuestion::onGameButtonClick(QVUIGameButton* button) {
    const int tag = button->getTag();
    if (tag != kYesTag && tag != kNoTag) return;
    // Leaving the parent may free the question: what the answer needs is taken first.
    const engine::RefPtr<LeaveQuestion> keep(this);
    // Cleared by hand as well, because a moved-from std::function holds an unspecified value;
    // another click would then find it empty and call nothing.
    const Answer answer = std::move(answer_);
    answer_ = nullptr;
    // Removal comes before the call, so the answer finds the parent without the question, whether
    // it goes back to the menu or leaves the match.
    removeFromParentAndCleanup(true);
    if (answer) answer(tag == kYesTag);
}
