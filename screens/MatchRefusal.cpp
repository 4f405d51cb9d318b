// Saying on a screen why no match can start.
#include "screens/MatchRefusal.h"

#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/core/Log.h"
#include "services/MatchDataCheck.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "ui/FittedLabel.h"

// Asks why no match can start and turns any reason into a message near the bottom of the given
// screen. An empty reason returns false and leaves the screen untouched; any other is logged,
// shown and answered with true.
bool refuseMatchOnScreen(engine::Node* screen) {
    const std::string reason = whyNoMatchCanStart();
    if (reason.empty()) return false;
    ENGINE_LOG_WARNING("no match can start: %s", reason.c_str());
    const engine::Size window = engine::Director::shared().winSize();
    const std::string text = QVCLocalizabaleString::create()->getStringForKey("MatchDataRefused") + "\n" + reason;
    std::string font;
    QVCGameUtils::getSystemFontName(&font);
    const float size = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeSmall);
    // A refusal repeated on the same screen replaces the earlier message instead of laying a
    // second one over it.
    screen->removeChildByTag(kMatchRefusalTag, true);
    engine::Label* label = engine::Label::create(text, font, size, {0.8f * window.width, 0.1f * window.height},
                                                 engine::TextAlignment::Center);
    growLabelToItsLines(label, 0.2f * window.height);
    label->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    // Placed only after the label has grown, since half its final height goes into the sum: in a
    // window 1000 high, a label 160 high is centred at 30 + 80 = 110.
    label->setPosition(0.5f * window.width, 0.03f * window.height + label->getContentSize().height / 2.0f);
    screen->addChild(label, 1000, kMatchRefusalTag);
    return true;
}
