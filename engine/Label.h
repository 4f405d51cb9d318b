// A node that shows a text in a font: one line, or wrapped in a box, aligned left, centred or
// right within it. Its lines are laid out with the shared text measurer when the text or the
// font changes, so that a renderer only draws them where they are.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/RendererData.h"

namespace engine {

enum class TextAlignment : std::int32_t { Left, Center, Right };

class Label : public Node {
public:
    struct Line {
        std::string text;
        Vec2 origin;        // bottom left of the line's box, in the label's content coordinates
        float width = 0.0f;
    };

    // A new autoreleased label. Dimensions of zero fit the text: a width of 0 keeps each line of
    // the text on one line, a height of 0 takes the height of its lines.
    static Label* create(std::string_view text, std::string_view fontName, float fontSize);
    static Label* create(std::string_view text, std::string_view fontName, float fontSize, Size dimensions,
                         TextAlignment alignment);

    // The second step of the two-step construction. The anchor is the centre.
    bool initWithString(std::string_view text, std::string_view fontName, float fontSize,
                        Size dimensions = Size(), TextAlignment alignment = TextAlignment::Center);

    // Each setter lays the text out again: the content size is the box where the dimensions give
    // one, the measured text elsewhere.
    void setString(std::string_view text);
    const std::string& getString() const { return text_; }
    void setFontName(std::string_view fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return alignment_; }

    // White unless set.
    void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // From the top of the box down, each aligned within the content width. Lines that do not fit
    // a given box height lie partly or wholly below the box; the renderer may clip them.
    const std::vector<Line>& getLines() const { return lines_; }
    float getLineHeight() const { return lineHeight_; }

    void draw(Renderer& renderer, const AffineTransform& world) const override;

    // The renderer's images of the lines, or null; replacing it destroys the old. The label
    // never looks inside: the renderer checks that they still show the current lines.
    RendererData* rendererData() const { return rendererData_.get(); }
    void setRendererData(std::unique_ptr<RendererData> data) const { rendererData_ = std::move(data); }

protected:
    ~Label() override;

private:
    void layout();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0.0f;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
    Color3B color_;
    std::vector<Line> lines_;  // follows text, font and box; see layout()
    float lineHeight_ = 0.0f;
    mutable std::unique_ptr<RendererData> rendererData_;  // dies with the label
};

}  // namespace engine
