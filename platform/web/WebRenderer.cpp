// Sprites and labels on a canvas.
#include "platform/web/WebRenderer.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/Label.h"
#include "engine/RendererData.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "platform/shared/FontPixels.h"
#include "platform/shared/SpriteQuad.h"

namespace platform {

namespace {

// Turns the engine's draw calls into calls on the page's canvas object. beginFrame fixes the
// transform from engine points to canvas pixels and clears the count, so it has to run before the
// frame's draws. Each sprite or label line then joins that transform with its world transform and
// its own local one, and hands the page six matrix numbers with the area, opacity and colour.
// Images are loaded once per texture, and their page id travels with the texture as renderer data.
EM_JS(void, pageBeginFrame, (int r, int g, int b, float x, float y, float width, float height),
      { SpectraPage.beginFrame(r, g, b, x, y, width, height); });
EM_JS(void, pageEndFrame, (), { SpectraPage.endFrame(); });
EM_JS(int, pageLoadImage, (const char* path), { return SpectraPage.loadImage(UTF8ToString(path)); });
EM_JS(void, pageDropImage, (int id), { SpectraPage.dropImage(id); });
EM_JS(int, pageDrawImage,
      (int id, float a, float b, float c, float d, float e, float f, float sx, float sy, float sw, float sh,
       float alpha, int r, int g, int bl),
      { return SpectraPage.drawImage(id, a, b, c, d, e, f, sx, sy, sw, sh, alpha, r, g, bl); });
EM_JS(void, pageDrawText,
      (const char* text, float size, float a, float b, float c, float d, float e, float f, int clip, float cx,
       float cy, float cw, float ch, float alpha, int r, int g, int bl),
      {
          SpectraPage.drawText(UTF8ToString(text), size, a, b, c, d, e, f, clip, cx, cy, cw, ch, alpha, r, g, bl);
      });

// The browser's picture of one texture, dropped with the texture.
class PageImage final : public engine::RendererData {
public:
    explicit PageImage(int id) : id_(id) {}
    // The page's image is released here, so an id must belong to one PageImage only.
    ~PageImage() override { pageDropImage(id_); }
    int id() const { return id_; }

private:
    int id_;
};

// The affine map that takes the quad's texels to its points: fixed by three corners.
std::optional<engine::AffineTransform> texelsToPoints(const std::array<QuadCorner, 4>& q) {
    // Corner 0 is the origin and corners 1 and 3 are its neighbours; corner 2 follows from them.
    // Example: texels (100,50), (110,50), (100,70) at points (0,20), (10,20), (0,0) give a = 1, d
    // = -1, tx = -100, ty = 70, and texel (100,70) lands on (0,0).
    const engine::Vec2 du = q[1].texel - q[0].texel;
    const engine::Vec2 dv = q[3].texel - q[0].texel;
    const engine::Vec2 dp = q[1].at - q[0].at;
    const engine::Vec2 dq = q[3].at - q[0].at;
    // Zero means the texel area has no width or height, so the map has no inverse; a mirrored area
    // only makes it negative.
    const float det = du.x * dv.y - dv.x * du.y;
    if (det == 0.0f) return std::nullopt;
    // [dp dq] times the inverse of [du dv].
    const float i00 = dv.y / det, i01 = -dv.x / det, i10 = -du.y / det, i11 = du.x / det;
    engine::AffineTransform m;
    m.a = dp.x * i00 + dq.x * i10;
    m.c = dp.x * i01 + dq.x * i11;
    m.b = dp.y * i00 + dq.y * i10;
    m.d = dp.y * i01 + dq.y * i11;
    m.tx = q[0].at.x - (m.a * q[0].texel.x + m.c * q[0].texel.y);
    m.ty = q[0].at.y - (m.b * q[0].texel.x + m.d * q[0].texel.y);
    return m;
}

float opacityOf(std::uint8_t opacity) { return static_cast<float>(opacity) / 255.0f; }

}  // namespace

void WebRenderer::beginFrame(engine::Size window) {
    // Engine points (y up) to canvas pixels (y down), through the letterbox.
    screen_ = engine::AffineTransform{view_.scale, 0.0f, 0.0f, -view_.scale, view_.origin.x,
                                      view_.origin.y + view_.scale * window.height};
    // The count covers one frame, so it restarts here.
    drawn_ = 0;
    pageBeginFrame(clear_.r, clear_.g, clear_.b, view_.origin.x, view_.origin.y, window.width * view_.scale,
                   window.height * view_.scale);
}

void WebRenderer::endFrame() { pageEndFrame(); }

int WebRenderer::imageFor(const engine::Texture2D& texture) {
    // The cast gives null both for a texture without data and for data of another type; either way
    // the image is loaded and its data set below.
    if (const auto* image = dynamic_cast<const PageImage*>(texture.rendererData())) return image->id();
    auto image = std::make_unique<PageImage>(pageLoadImage(texture.path().c_str()));
    // Read before the move, which leaves the pointer null.
    const int id = image->id();
    texture.setRendererData(std::move(image));
    return id;
}

void WebRenderer::drawSprite(const engine::Sprite& sprite, const engine::AffineTransform& world) {
    const engine::SpriteFrame* frame = sprite.displayFrame();
    if (!frame || !frame->texture()) return;
    const std::array<QuadCorner, 4> quad = spriteQuad(sprite);
    const std::optional<engine::AffineTransform> toPoints = texelsToPoints(quad);
    if (!toPoints) return;
    // Applied from right to left: texels to the sprite's points, then to the world, then to the
    // canvas.
    const engine::AffineTransform m = screen_.after(world).after(*toPoints);
    // A flipped or turned frame may not have its top left texel in corner 0, so the area is taken
    // from the extremes of all four corners.
    float x0 = quad[0].texel.x, x1 = x0, y0 = quad[0].texel.y, y1 = y0;
    for (const QuadCorner& corner : quad) {
        x0 = std::min(x0, corner.texel.x);
        x1 = std::max(x1, corner.texel.x);
        y0 = std::min(y0, corner.texel.y);
        y1 = std::max(y1, corner.texel.y);
    }
    if (x1 <= x0 || y1 <= y0) return;
    const engine::Color3B tint = sprite.getColor();
    // The page returns the amount to count, so a draw for which it returns 0 leaves the total
    // unchanged.
    drawn_ += static_cast<std::size_t>(pageDrawImage(imageFor(*frame->texture()), m.a, m.b, m.c, m.d, m.tx, m.ty, x0,
                                                     y0, x1 - x0, y1 - y0, opacityOf(sprite.getOpacity()), tint.r,
                                                     tint.g, tint.b));
}

void WebRenderer::drawLabel(const engine::Label& label, const engine::AffineTransform& world) {
    const auto& lines = label.getLines();
    if (lines.empty() || label.getOpacity() == 0) return;
    const engine::Size box = label.getContentSize();
    const engine::Size dimensions = label.getDimensions();
    // A dimension of 0 leaves that axis unclipped, independently of the other.
    const bool clipX = dimensions.width > 0.0f;
    const bool clipY = dimensions.height > 0.0f;
    const engine::Color3B color = label.getColor();
    const engine::AffineTransform toCanvas = screen_.after(world);
    // The size it was measured at (the canvas scales it to the view, and keeps it sharp).
    const int size = fontPixelSize(label.getFontSize());
    for (const engine::Label::Line& line : lines) {
        if (line.text.empty()) continue;
        // The line's box, y down from its top left, in the label's points.
        const float top = line.origin.y + label.getLineHeight();
        // This flip cancels the one in screen_, so the text stands upright on the canvas.
        const engine::AffineTransform lineBox{1.0f, 0.0f, 0.0f, -1.0f, line.origin.x, top};
        const engine::AffineTransform m = toCanvas.after(lineBox);
        // The label's box in the line's space: x from the line's left, y down from its top.
        const float cx = clipX ? -line.origin.x : -1e6f;
        // An unclipped axis runs from -1e6 to 1e6, far beyond the label, so the one clip rectangle
        // limits only the other axis.
        const float cw = clipX ? box.width : 2e6f;
        // Example: a box 100 high and a line with origin y 60 and height 30 give top 90 and cy
        // -10, so the clip starts 10 above the line and ends 90 below its top.
        const float cy = clipY ? top - box.height : -1e6f;
        const float ch = clipY ? box.height : 2e6f;
        pageDrawText(line.text.c_str(), static_cast<float>(size), m.a, m.b, m.c, m.d, m.tx, m.ty, clipX || clipY, cx, cy, cw,
                     ch, opacityOf(label.getOpacity()), color.r, color.g, color.b);
        ++drawn_;
    }
}

}  // namespace platform
