// The caption's room, size and place.
#include "screens/ButtonCaption.h"

#include <algorithm>

#include "engine/Label.h"
#include "services/QVCGameUtils.h"
#include "ui/FittedLabel.h"
#include "ui/QVUIGameButton.h"

void setButtonCaption(QVUIGameButton* button, std::string_view text, float fromX, float toX) {
    button->removeChildByTag(kButtonCaptionTag, true);
    // The caption lies in the button's own space, which the device's scale scales already: the
    // font is the design's size and the room is measured in those units.
    const float scale = button->getScaleX() > 0.0f ? button->getScaleX() : 1.0f;
    const float fontSize = QVCGameUtils::getInstance()->getDesignFontSize(kFontSizeSmall);
    const float width = std::max((toX - fromX) / scale, fontSize);
    const engine::Rect box = button->boundingBox();
    const float rightEdge = (toX - box.minX()) / scale;  // in the button's space, whose origin is its box's corner
    engine::Label* label = makeFittedLabel(text, fontSize, {width, 1.5f * fontSize}, engine::TextAlignment::Right);
    label->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    label->setPosition(rightEdge - width / 2.0f, button->getContentSize().height / 2.0f);
    button->addChild(label, 11, kButtonCaptionTag);
}
