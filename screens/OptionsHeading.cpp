// The options column's heading.
#include "screens/OptionsHeading.h"

#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "ui/FittedLabel.h"

namespace {

// The heading takes most of the width and the room above the first row.
constexpr float kHeadingWidth = 0.9f;
constexpr float kHeadingHeight = 0.6f;  // of a step

}  // namespace

engine::Label* makeOptionsHeading(const std::string& key, float screenWidth, const OptionsColumnLayout& column) {
    const std::string heading = QVCLocalizabaleString::create()->getStringForKey(key.c_str());
    // Sized by the family like every other heading: the device type that would choose between
    // 18 and 36 points is never known on this platform.
    const float headingSize = QVCGameUtils::getInstance()->getAdjustedFontSize(kFontSizeHeading);
    engine::Label* label = makeFittedLabel(
        heading, headingSize, {kHeadingWidth * screenWidth, kHeadingHeight * static_cast<float>(column.step)},
        engine::TextAlignment::Center);
    label->setColor(QVCGameUtils::getColorForTextWRTCurrentTheme());
    label->setPosition(0.5f * screenWidth, column.headingY);
    return label;
}
