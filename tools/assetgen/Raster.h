// The generator's drawing core: vector paths filled into a premultiplied floating-point canvas.
// Edges are anti-aliased by supersampling: each pixel row is sampled on kSubRows sub-rows, and
// each sub-row's spans are measured exactly across the pixels they touch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Vec {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }

// x' = a x + c y + tx, y' = b x + d y + ty. Image coordinates: y grows downwards, so a positive
// angle turns clockwise on screen.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vec apply(Vec p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform applied after `inner`.
    Affine after(const Affine& inner) const;
    Affine inverted() const;
    // How much lengths grow: the larger axis scale.
    float scaleFactor() const;

    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(float degrees);
};

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

Color rgb(std::uint32_t hex, float alpha = 1.0f);
Color withAlpha(Color c, float alpha);
Color mix(Color from, Color to, float t);
inline Color lighter(Color c, float t) { return mix(c, Color{1, 1, 1, c.a}, t); }
inline Color darker(Color c, float t) { return mix(c, Color{0, 0, 0, c.a}, t); }

struct GradientStop {
    float at;
    Color color;
};

// What a fill paints, in the user coordinates of the fill.
class Paint {
public:
    static Paint solid(Color c);
    static Paint linear(Vec from, Vec to, std::vector<GradientStop> stops);
    static Paint linear(Vec from, Vec to, Color a, Color b) { return linear(from, to, {{0, a}, {1, b}}); }
    static Paint radial(Vec centre, float radius, std::vector<GradientStop> stops);

    Color at(Vec p) const;
    bool isSolid() const { return kind_ == Kind::Solid; }
    Color solidColor() const { return stops_.front().color; }

private:
    enum class Kind { Solid, Linear, Radial };
    Color sample(float t) const;
    Kind kind_ = Kind::Solid;
    Vec p0_, p1_;
    float radius_ = 1.0f;
    std::vector<GradientStop> stops_;  // sorted by `at`, never empty
};

// Contours of straight and curved segments. Shape helpers add closed contours with a positive
// turn (clockwise on screen); `hole` reverses one so that, filled by the non-zero rule, it cuts
// out of what surrounds it.
class Path {
public:
    Path& moveTo(Vec p);
    Path& lineTo(Vec p);
    Path& quadTo(Vec control, Vec p);
    Path& cubicTo(Vec c1, Vec c2, Vec p);
    Path& close();

    Path& rect(float x, float y, float w, float h, bool hole = false);
    Path& roundRect(float x, float y, float w, float h, float radius, bool hole = false);
    Path& ellipse(Vec centre, float rx, float ry, bool hole = false);
    Path& circle(Vec centre, float r, bool hole = false) { return ellipse(centre, r, r, hole); }
    Path& polygon(const std::vector<Vec>& points, bool hole = false);
    // An open arc from angle a0 to a1 (degrees, clockwise from +x), starting a new contour
    // unless `join` continues the current one.
    Path& arc(Vec centre, float r, float a0, float a1, bool join = false);
    Path& append(const Path& other, const Affine& t = Affine());

    // Polylines in the coordinates of `t`, curves split finely enough for a canvas of that scale.
    struct Polyline {
        std::vector<Vec> points;
        bool closed = false;
    };
    std::vector<Polyline> flatten(const Affine& t) const;
    bool empty() const { return contours_.empty(); }

private:
    enum class Op { Line, Quad, Cubic };
    struct Segment {
        Op op;
        Vec c1, c2, p;
    };
    struct Contour {
        Vec start;
        std::vector<Segment> segments;
        bool closed = false;
    };
    Contour& current();
    void reverseLast();
    std::vector<Contour> contours_;
};

// Coverage of a filled region over a rectangle of pixels, 0..1 each.
struct Mask {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<float> alpha;
    float at(int x, int y) const;
};

inline constexpr int kSubRows = 16;

// Fills polylines (pixel coordinates) by the non-zero rule, within [0,w) x [0,h) grown by
// `pad` pixels on every side.
Mask rasterize(const std::vector<Path::Polyline>& polylines, int width, int height, int pad = 0);
// A rough Gaussian: three box passes, the mask growing by the blur's reach.
Mask blurred(const Mask& mask, float radius);

// A picture being drawn: premultiplied RGBA floats, width x height pixels.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // User coordinates -> pixels for every later drawing call.
    void setTransform(const Affine& t) { transform_ = t; }
    const Affine& transform() const { return transform_; }
    void save();
    void restore();
    // Later drawing shows only inside the path (intersected with any clip in force).
    void clip(const Path& path);

    void fill(const Path& path, const Paint& paint);
    // A stroke of `width` user units with round joins and caps.
    void stroke(const Path& path, float width, const Paint& paint);
    // The path's shape, moved and blurred, in one colour: shadows and glows.
    void shadow(const Path& path, Vec offset, float blur, Color color);
    // A blurred stroke along the path: a glow that hugs an outline without filling it.
    void glow(const Path& path, float width, float blur, const Paint& paint);
    // Paints through a coverage mask given in pixels.
    void paintMask(const Mask& mask, const Paint& paint, float opacity = 1.0f);
    // Another canvas's picture, bilinearly sampled, placed by `t` (its pixels -> user units).
    void drawCanvas(const Canvas& picture, const Affine& t, float opacity = 1.0f);
    // The same for 8-bit straight RGBA pixels, row after row.
    void drawPixels(const std::uint8_t* rgba, int width, int height, const Affine& t, float opacity = 1.0f);

    // Premultiplied red, green, blue and alpha of one pixel.
    const float* pixel(int x, int y) const { return &pixels_[index(x, y) * 4]; }
    float* pixel(int x, int y) { return &pixels_[index(x, y) * 4]; }

private:
    struct State {
        Affine transform;
        std::vector<float> clip;  // empty: no clip
    };
    float clipAt(int x, int y) const;
    // Draws a w x h picture whose premultiplied texels `texel(x, y, out)` gives.
    template <typename Texel>
    void drawSampled(int w, int h, const Affine& t, float opacity, Texel texel);
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    Affine transform_;
    std::vector<float> clip_;
    std::vector<State> saved_;
    std::vector<float> pixels_;
};

// Stroke outlines: a quad per segment and a disc per joint, each turning the same way, so that
// the non-zero rule fills their union.
std::vector<Path::Polyline> strokeOutline(const std::vector<Path::Polyline>& lines, float halfWidth);

}  // namespace assetgen
