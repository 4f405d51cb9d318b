// Labels: the text, its font and box, and the layout of its lines.
#include "engine/Label.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/TextMeasurer.h"

namespace engine {

// Keeps the text settings and turns them into positioned lines, which draw hands to the renderer.
// Creation and every setter that affects the layout store their value and then run layout(), which
// rebuilds all lines and the content size from scratch, so these never lag behind the settings.
Label* Label::create(std::string_view text, std::string_view fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Center);
}

Label* Label::create(std::string_view text, std::string_view fontName, float fontSize, Size dimensions,
                     TextAlignment alignment) {
    auto* label = new Label();
    if (!label->initWithString(text, fontName, fontSize, dimensions, alignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label::~Label() = default;

bool Label::initWithString(std::string_view text, std::string_view fontName, float fontSize, Size dimensions,
                           TextAlignment alignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    // The fields are assigned directly instead of through the setters, so the text is laid out
    // once and not five times.
    layout();
    return true;
}

void Label::setString(std::string_view text) {
    text_ = text;
    layout();
}

void Label::setFontName(std::string_view fontName) {
    fontName_ = fontName;
    layout();
}

void Label::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    layout();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    layout();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    layout();
}

void Label::layout() {
    const TextMeasurer& measurer = TextMeasurer::shared();
    std::vector<std::string> texts = measurer.wrap(text_, fontName_, fontSize_, dimensions_.width);
    lineHeight_ = measurer.lineHeight(fontName_, fontSize_);

    lines_.clear();
    float widest = 0.0f;
    for (std::string& text : texts) {
        // Measured before the text is moved into its line.
        float width = measurer.lineWidth(text, fontName_, fontSize_);
        widest = std::max(widest, width);
        lines_.push_back({std::move(text), Vec2(), width});
    }
    // Each dimension is settled separately: a box of 200 by 0 with three lines of height 24 gives
    // a content size of 200 by 72.
    Size content(dimensions_.width > 0.0f ? dimensions_.width : widest,
                 dimensions_.height > 0.0f ? dimensions_.height : lineHeight_ * static_cast<float>(lines_.size()));
    float top = content.height;
    for (Line& line : lines_) {
        float x = 0.0f;
        // A line wider than the box gets a negative x here and sticks out equally on both sides;
        // with right alignment it sticks out on the left.
        if (alignment_ == TextAlignment::Center) x = (content.width - line.width) / 2.0f;
        else if (alignment_ == TextAlignment::Right) x = content.width - line.width;
        // Lowered before use, since an origin is the bottom of its line. With a content height of
        // 48 and lines of 24, the origins are at 24 and 0; in a box 30 high they are at 6 and -18.
        top -= lineHeight_;
        line.origin = Vec2(x, top);
    }
    setContentSize(content);
}

void Label::draw(Renderer& renderer, const AffineTransform& world) const { renderer.drawLabel(*this, world); }

}  // namespace engine
