// Path flattening, the supersampled non-zero rasteriser, blur and premultiplied compositing.
#include "tools/assetgen/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Largest distance a flattened curve may stray from the true one, in pixels.
constexpr float kTolerance = 0.04f;

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Shoelace sum over the closed ring, the last point joining the first. With y growing downwards a
// positive result is a clockwise turn on screen: (0,0), (2,0), (2,1), (0,1) gives 4 * 0.5 = 2.
float signedArea(const std::vector<Vec>& pts) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec& p = pts[i];
        const Vec& q = pts[(i + 1) % pts.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum * 0.5f;
}

// Gives a ring the positive turn by reversing its order when the area is negative; a zero area is
// left as it is. Overlapping shapes that turn the same way add to the winding number instead of
// cancelling to a gap.
void orientPositive(std::vector<Vec>& pts) {
    if (signedArea(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
}

}  // namespace

// --- Affine ---------------------------------------------------------------------------------

Affine Affine::after(const Affine& in) const {
    // The matrix product, with the inner offset passed through this transform's linear part. Order
    // matters: scale by 2 after a move by 3 takes x = 1 to 8, the other way round gives 5.
    return {a * in.a + c * in.b, b * in.a + d * in.b, a * in.c + c * in.d, b * in.c + d * in.d,
            a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

Affine Affine::inverted() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity comes back instead, so
    // callers get finite numbers and no division by zero.
    if (det == 0.0f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new offset undoes the old one, and it must go through the inverted linear part because
    // it is applied after that part.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine::scaleFactor() const {
    // The lengths of the transformed unit x and y vectors, the larger one returned. A rotation
    // gives 1, a scale of (2, 3) gives 3. Stroke widths and blur radii are turned into pixels with
    // it.
    return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

Affine Affine::rotate(float degrees) {
    float r = degrees * kPi / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // With y downwards, 90 degrees takes (1, 0) to (0, 1), from pointing right to pointing down.
    return {cs, sn, -sn, cs, 0, 0};
}

// --- Colour and paint -------------------------------------------------------------------------

Color rgb(std::uint32_t hex, float alpha) {
    // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7; higher bits are ignored and
    // alpha comes only from the argument. 0xFF8000 gives 1, about 0.502 and 0.
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

Color withAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

Color mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Paint Paint::solid(Color c) {
    Paint p;
    // One stop is enough to keep the rule that stops_ is never empty, which solidColor() and
    // sample() rely on when they call front().
    p.stops_ = {{0.0f, c}};
    return p;
}

Paint Paint::linear(Vec from, Vec to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.p0_ = from;
    p.p1_ = to;
    p.stops_ = std::move(stops);
    // An empty list becomes a single opaque black stop. The stops are not sorted here, so the
    // caller has to pass them in rising order of `at`.
    if (p.stops_.empty()) p.stops_ = {{0.0f, Color{}}};
    return p;
}

Paint Paint::radial(Vec centre, float radius, std::vector<GradientStop> stops) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.p0_ = centre;
    // at() divides by the radius, so zero or a negative value is replaced by 1.
    p.radius_ = radius > 0.0f ? radius : 1.0f;
    p.stops_ = std::move(stops);
    if (p.stops_.empty()) p.stops_ = {{0.0f, Color{}}};
    return p;
}

// Positions before the first stop or after the last take that end's colour. Between them the first
// stop at or beyond `t` closes the interval: with stops at 0, 0.4 and 1, t = 0.7 lies halfway
// between the last two. Two stops at one position make a hard edge, the earlier one still owning
// that exact position.
Color Paint::sample(float t) const {
    if (t <= stops_.front().at) return stops_.front().color;
    if (t >= stops_.back().at) return stops_.back().color;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            float span = stops_[i].at - stops_[i - 1].at;
            float f = span > 0.0f ? (t - stops_[i - 1].at) / span : 1.0f;
            return mix(stops_[i - 1].color, stops_[i].color, f);
        }
    }
    return stops_.back().color;
}

Color Paint::at(Vec p) const {
    switch (kind_) {
        case Kind::Solid:
            return stops_.front().color;
        case Kind::Linear: {
            Vec d = p1_ - p0_;
            float len2 = d.x * d.x + d.y * d.y;
            // Projects the point onto the line from p0_ to p1_, so only the distance along it
            // counts. From (0,0) to (10,0), the point (5,7) gives 50 / 100 = 0.5. Coinciding ends
            // give 0 rather than a division by zero.
            float t = len2 > 0.0f ? ((p.x - p0_.x) * d.x + (p.y - p0_.y) * d.y) / len2 : 0.0f;
            return sample(t);
        }
        case Kind::Radial:
            return sample(length(p - p0_) / radius_);
    }
    return stops_.front().color;
}

// --- Path -----------------------------------------------------------------------------------

Path::Contour& Path::current() {
    // A segment added to an empty path, or after close(), opens a new contour that starts at
    // (0,0), not at the closed contour's start. Call moveTo first to begin elsewhere.
    if (contours_.empty() || contours_.back().closed) contours_.push_back(Contour{});
    return contours_.back();
}

Path& Path::moveTo(Vec p) {
    // Adds a contour each time, even if nothing follows; flatten() drops one that has only its
    // start point.
    contours_.push_back(Contour{p, {}, false});
    return *this;
}

Path& Path::lineTo(Vec p) {
    current().segments.push_back({Op::Line, {}, {}, p});
    return *this;
}

Path& Path::quadTo(Vec control, Vec p) {
    current().segments.push_back({Op::Quad, control, {}, p});
    return *this;
}

Path& Path::cubicTo(Vec c1, Vec c2, Vec p) {
    current().segments.push_back({Op::Cubic, c1, c2, p});
    return *this;
}

Path& Path::close() {
    // Only sets a flag and adds no segment. Filling joins the ends in any case; the flag makes a
    // stroke draw the closing edge, and makes the next segment open a new contour.
    if (!contours_.empty()) contours_.back().closed = true;
    return *this;
}

// Turns the last contour around in place, keeping its shape but negating its turn. There must be
// at least one contour.
void Path::reverseLast() {
    Contour& c = contours_.back();
    // Walk the segments backwards: each segment's end becomes the start of its reverse.
    std::vector<Vec> starts;
    Vec at = c.start;
    for (const Segment& s : c.segments) {
        starts.push_back(at);
        at = s.p;
    }
    // After the loop `at` is the contour's final point, which is where the reverse begins. A start
    // A with segments to B and C has starts {A, B}, and becomes C to B to A.
    Contour r{at, {}, c.closed};
    for (std::size_t i = c.segments.size(); i-- > 0;) {
        const Segment& s = c.segments[i];
        Segment rs{s.op, s.c1, s.c2, starts[i]};
        // A cubic walked from its other end meets its control points in the opposite order. A
        // quadratic has one control point, so nothing changes there.
        if (s.op == Op::Cubic) std::swap(rs.c1, rs.c2);
        r.segments.push_back(rs);
    }
    c = std::move(r);
}

Path& Path::rect(float x, float y, float w, float h, bool hole) {
    // Right, down, left, with close() supplying the last edge: a positive turn as long as width
    // and height are positive.
    moveTo({x, y}).lineTo({x + w, y}).lineTo({x + w, y + h}).lineTo({x, y + h}).close();
    if (hole) reverseLast();
    return *this;
}

Path& Path::roundRect(float x, float y, float w, float h, float r, bool hole) {
    // Capped at half the shorter side so that neighbouring corners meet without overlapping: a 10
    // x 4 box with radius 5 gets radius 2. Zero or less falls back to square corners.
    r = std::min({r, w * 0.5f, h * 0.5f});
    if (r <= 0.0f) return rect(x, y, w, h, hole);
    // Control point distance for a quarter circle as a share of the radius, the value arc()
    // computes for a step of 90 degrees.
    constexpr float k = 0.5522847f;
    float kr = k * r;
    moveTo({x + r, y});
    lineTo({x + w - r, y});
    cubicTo({x + w - r + kr, y}, {x + w, y + r - kr}, {x + w, y + r});
    lineTo({x + w, y + h - r});
    cubicTo({x + w, y + h - r + kr}, {x + w - r + kr, y + h}, {x + w - r, y + h});
    lineTo({x + r, y + h});
    cubicTo({x + r - kr, y + h}, {x, y + h - r + kr}, {x, y + h - r});
    lineTo({x, y + r});
    cubicTo({x, y + r - kr}, {x + r - kr, y}, {x + r, y});
    close();
    if (hole) reverseLast();
    return *this;
}

// Four quarter curves from the rightmost point through the bottom, left and top, which is
// clockwise on screen.
Path& Path::ellipse(Vec c, float rx, float ry, bool hole) {
    constexpr float k = 0.5522847f;
    float kx = k * rx, ky = k * ry;
    moveTo({c.x + rx, c.y});
    cubicTo({c.x + rx, c.y + ky}, {c.x + kx, c.y + ry}, {c.x, c.y + ry});
    cubicTo({c.x - kx, c.y + ry}, {c.x - rx, c.y + ky}, {c.x - rx, c.y});
    cubicTo({c.x - rx, c.y - ky}, {c.x - kx, c.y - ry}, {c.x, c.y - ry});
    cubicTo({c.x + kx, c.y - ry}, {c.x + rx, c.y - ky}, {c.x + rx, c.y});
    close();
    if (hole) reverseLast();
    return *this;
}

Path& Path::polygon(const std::vector<Vec>& points, bool hole) {
    // Fewer than three points enclose nothing, so the path stays unchanged and no contour is
    // opened.
    if (points.size() < 3) return *this;
    std::vector<Vec> pts = points;
    // The caller's point order doesn't matter: the copy is first made positive, then reversed for
    // a hole.
    orientPositive(pts);
    if (hole) std::reverse(pts.begin(), pts.end());
    moveTo(pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i) lineTo(pts[i]);
    return close();
}

Path& Path::arc(Vec c, float r, float a0, float a1, bool join) {
    auto point = [&](float deg) {
        float rad = deg * kPi / 180.0f;
        return Vec{c.x + r * std::cos(rad), c.y + r * std::sin(rad)};
    };
    // Joining draws a straight line from the contour's end to the start of the arc. With no open
    // contour to continue, `join` has no effect and a new one begins.
    if (join && !contours_.empty() && !contours_.back().closed)
        lineTo(point(a0));
    else
        moveTo(point(a0));
    float span = a1 - a0;
    // One cubic follows a circle closely only over a short span, so no piece exceeds 90 degrees:
    // 200 degrees becomes 3 pieces of about 66.7. An empty span still makes one piece.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / 90.0f)));
    float step = span / static_cast<float>(pieces);
    // Takes the sign of the step, so an arc from a larger to a smaller angle puts its control
    // points on the right side without a special case.
    float k = 4.0f / 3.0f * std::tan(step * kPi / 180.0f / 4.0f);
    for (int i = 0; i < pieces; ++i) {
        float s = a0 + step * static_cast<float>(i);
        float e = s + step;
        float sr = s * kPi / 180.0f, er = e * kPi / 180.0f;
        Vec p0 = point(s), p3 = point(e);
        // The control points lie on the tangents at the two ends, forwards from p0 and backwards
        // from p3, so adjoining pieces meet without a kink.
        Vec c1{p0.x - k * r * std::sin(sr), p0.y + k * r * std::cos(sr)};
        Vec c2{p3.x + k * r * std::sin(er), p3.y - k * r * std::cos(er)};
        cubicTo(c1, c2, p3);
    }
    return *this;
}

// Transforming the control points transforms the curves exactly. A mirroring transform flips the
// turn of every appended contour, so holes still oppose the outlines that came with them.
Path& Path::append(const Path& other, const Affine& t) {
    for (const Contour& c : other.contours_) {
        Contour n{t.apply(c.start), {}, c.closed};
        for (const Segment& s : c.segments) n.segments.push_back({s.op, t.apply(s.c1), t.apply(s.c2), t.apply(s.p)});
        contours_.push_back(std::move(n));
    }
    return *this;
}

// Points are transformed before curves are split, so the tolerance is measured in final pixels and
// a larger scale gets more pieces.
std::vector<Path::Polyline> Path::flatten(const Affine& t) const {
    std::vector<Polyline> out;
    for (const Contour& c : contours_) {
        Polyline line;
        line.closed = c.closed;
        Vec at = t.apply(c.start);
        line.points.push_back(at);
        for (const Segment& s : c.segments) {
            Vec p = t.apply(s.p);
            if (s.op == Op::Line) {
                line.points.push_back(p);
            } else if (s.op == Op::Quad) {
                Vec q = t.apply(s.c1);
                float dd = length(at - q * 2.0f + p);
                // A quadratic strays from its chord by a quarter of `dd`, and n equal steps divide
                // that by n squared. dd = 10 gives the root of 62.5, rounded up to 8 pieces. The
                // upper limit bounds the work for huge curves.
                int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(dd / (4.0f * kTolerance)))), 1, 256);
                for (int i = 1; i <= n; ++i) {
                    float u = static_cast<float>(i) / static_cast<float>(n), v = 1.0f - u;
                    line.points.push_back(at * (v * v) + q * (2.0f * u * v) + p * (u * u));
                }
            } else {
                Vec c1 = t.apply(s.c1), c2 = t.apply(s.c2);
                float dd = std::max(length(at - c1 * 2.0f + c2), length(c1 - c2 * 2.0f + p));
                // For a cubic the deviation is at most 0.75 * dd over n squared, `dd` being the
                // larger of its two second differences. dd = 10 gives the root of 187.5, rounded
                // up to 14 pieces.
                int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(dd * 0.75f / kTolerance))), 1, 256);
                for (int i = 1; i <= n; ++i) {
                    float u = static_cast<float>(i) / static_cast<float>(n), v = 1.0f - u;
                    line.points.push_back(at * (v * v * v) + c1 * (3.0f * v * v * u) + c2 * (3.0f * v * u * u) +
                                          p * (u * u * u));
                }
            }
            at = p;
        }
        // Drops contours without segments. strokeOutline() counts on at least one point per line,
        // since it computes n - 1 unsigned.
        if (line.points.size() >= 2) out.push_back(std::move(line));
    }
    return out;
}

// --- Rasteriser -----------------------------------------------------------------------------

float Mask::at(int x, int y) const {
    // Takes canvas pixels, not mask positions. Everything outside the rectangle is uncovered, so
    // an empty mask answers 0 everywhere.
    int lx = x - x0, ly = y - y0;
    if (lx < 0 || ly < 0 || lx >= width || ly >= height) return 0.0f;
    return alpha[static_cast<std::size_t>(ly) * static_cast<std::size_t>(width) + static_cast<std::size_t>(lx)];
}

namespace {

// Always stored with y0 < y1; `dir` keeps the original direction, +1 for an edge that ran down the
// screen and -1 for one that ran up.
struct Edge {
    float x0, y0, x1, y1;
    float slope;  // dx per dy
    int dir;
};

}  // namespace

// Sweeps sub-rows from top to bottom, holding the edges that reach the current one. Their
// crossings, sorted by x, bound spans whose coverage is added up per pixel row.
Mask rasterize(const std::vector<Path::Polyline>& polylines, int width, int height, int pad) {
    std::vector<Edge> edges;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Path::Polyline& line : polylines) {
        const std::vector<Vec>& p = line.points;
        for (std::size_t i = 0; i < p.size(); ++i) {
            // A fill closes every contour, open or not.
            Vec a = p[i], b = p[(i + 1) % p.size()];
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, a.y);
            // A horizontal edge never crosses a sub-row and its slope would divide by zero; it
            // still counts towards the bounds above.
            if (a.y == b.y) continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.x, a.y, b.x, b.y, (b.x - a.x) / (b.y - a.y), dir});
        }
    }
    Mask mask;
    if (edges.empty()) return mask;
    int lo = -pad, hiX = width + pad, hiY = height + pad;
    // The mask is the shape's bounding box cut to the padded canvas, its right and bottom ends
    // exclusive. A shape wholly outside has both ends clamped to the same value, which leads to
    // the empty mask below.
    mask.x0 = std::clamp(static_cast<int>(std::floor(minX)), lo, hiX);
    mask.y0 = std::clamp(static_cast<int>(std::floor(minY)), lo, hiY);
    int x1 = std::clamp(static_cast<int>(std::floor(maxX)) + 1, lo, hiX);
    int y1 = std::clamp(static_cast<int>(std::floor(maxY)) + 1, lo, hiY);
    mask.width = x1 - mask.x0;
    mask.height = y1 - mask.y0;
    if (mask.width <= 0 || mask.height <= 0) return Mask{};
    mask.alpha.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0.0f);

    // Sorted by top, so `next` moves through the list once for the whole sweep. `active` points
    // into `edges`, which must not change from here on.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    std::vector<const Edge*> active;
    std::size_t next = 0;
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> crossings;
    // Per row: exact partial coverage at span ends, and a running difference for the pixels a
    // span covers whole.
    std::vector<float> partial(static_cast<std::size_t>(mask.width) + 2, 0.0f);
    // A span may end exactly at the mask's right side, so index mask.width is written too; the
    // extra slots take it.
    std::vector<float> diff(static_cast<std::size_t>(mask.width) + 2, 0.0f);
    const float weight = 1.0f / static_cast<float>(kSubRows);
    const float left = static_cast<float>(mask.x0), right = static_cast<float>(x1);

    auto addSpan = [&](float xa, float xb) {
        // Spans are cut to the mask and made relative to it. That keeps them non-negative, so the
        // casts below round down.
        xa = std::max(xa, left) - left;
        xb = std::min(xb, right) - left;
        if (xb <= xa) return;
        int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            partial[static_cast<std::size_t>(ia)] += (xb - xa) * weight;
            return;
        }
        // A span from 1.25 to 3.5 adds 0.75 of the weight to pixel 1 and 0.5 to pixel 3. The
        // difference goes up at 2 and down at 3, so the running sum covers pixel 2 alone. Long
        // spans thus cost no more than short ones.
        partial[static_cast<std::size_t>(ia)] += (static_cast<float>(ia + 1) - xa) * weight;
        diff[static_cast<std::size_t>(ia + 1)] += weight;
        diff[static_cast<std::size_t>(ib)] -= weight;
        partial[static_cast<std::size_t>(ib)] += (xb - static_cast<float>(ib)) * weight;
    };

    for (int row = 0; row < mask.height; ++row) {
        std::fill(partial.begin(), partial.end(), 0.0f);
        std::fill(diff.begin(), diff.end(), 0.0f);
        bool any = false;
        for (int s = 0; s < kSubRows; ++s) {
            // Samples the middle of each sub-row: with 16 of them, the first in pixel row 5 is at
            // 5.03125.
            float sy = static_cast<float>(mask.y0 + row) + (static_cast<float>(s) + 0.5f) * weight;
            while (next < edges.size() && edges[next].y0 <= sy) active.push_back(&edges[next++]);
            // Edges count from their top inclusive to their bottom exclusive, so a vertex joining
            // two edges that run on downwards is crossed once, not twice.
            active.erase(std::remove_if(active.begin(), active.end(), [sy](const Edge* e) { return e->y1 <= sy; }),
                         active.end());
            crossings.clear();
            for (const Edge* e : active)
                if (e->y0 <= sy) crossings.push_back({e->x0 + (sy - e->y0) * e->slope, e->dir});
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
                return a.x < b.x || (a.x == b.x && a.dir < b.dir);
            });
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                // For a box from 0 to 10 with a hole from 3 to 7 the windings run -1, 0, -1, so
                // 0..3 and 7..10 are filled and the hole stays open.
                winding += crossings[i].dir;
                if (winding != 0) {
                    addSpan(crossings[i].x, crossings[i + 1].x);
                    any = true;
                }
            }
        }
        // A row no span touched keeps the zeros it was assigned.
        if (!any) continue;
        float run = 0.0f;
        float* out = &mask.alpha[static_cast<std::size_t>(row) * static_cast<std::size_t>(mask.width)];
        for (int x = 0; x < mask.width; ++x) {
            run += diff[static_cast<std::size_t>(x)];
            // The cap absorbs rounding in the summed weights, keeping coverage within 1.
            out[x] = std::min(1.0f, run + partial[static_cast<std::size_t>(x)]);
        }
    }
    return mask;
}

Mask blurred(const Mask& mask, float radius) {
    // Half-width of each box. A radius of 5 gives 3, so boxes 7 pixels wide; 0.8 rounds to 0 and
    // returns the mask unblurred.
    int r = static_cast<int>(std::lround(radius / 1.7f));
    if (r < 1 || mask.width == 0) return mask;
    // Each of the three passes spreads coverage by r pixels, so this margin keeps the blur from
    // being cut off at the mask's edge.
    int grow = 3 * r;
    Mask out;
    out.x0 = mask.x0 - grow;
    out.y0 = mask.y0 - grow;
    out.width = mask.width + 2 * grow;
    out.height = mask.height + 2 * grow;
    std::size_t w = static_cast<std::size_t>(out.width), h = static_cast<std::size_t>(out.height);
    std::vector<float> a(w * h, 0.0f), tmp(w * h, 0.0f);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            a[static_cast<std::size_t>(y + grow) * w + static_cast<std::size_t>(x + grow)] =
                mask.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) + static_cast<std::size_t>(x)];
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    // Slides a window sum along each row or column, adding one value and dropping one per step, so
    // the cost does not grow with the radius. Positions beyond the ends count as zero.
    auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        std::size_t lines = horizontal ? h : w, len = horizontal ? w : h;
        for (std::size_t l = 0; l < lines; ++l) {
            auto idx = [&](std::size_t i) { return horizontal ? l * w + i : i * w + l; };
            float sum = 0.0f;
            for (int i = -r; i <= r; ++i)
                if (i >= 0 && static_cast<std::size_t>(i) < len) sum += src[idx(static_cast<std::size_t>(i))];
            for (std::size_t i = 0; i < len; ++i) {
                dst[idx(i)] = sum * norm;
                // Moves the window from i to i + 1: i + r + 1 enters and i - r leaves. Signed,
                // because the leaving position is negative near the start.
                long add = static_cast<long>(i) + r + 1, sub = static_cast<long>(i) - r;
                if (add < static_cast<long>(len)) sum += src[idx(static_cast<std::size_t>(add))];
                if (sub >= 0) sum -= src[idx(static_cast<std::size_t>(sub))];
            }
        }
    };
    // Each round goes through `tmp` and back, so the result ends up in `a`.
    for (int i = 0; i < 3; ++i) {
        pass(a, tmp, true);
        pass(tmp, a, false);
    }
    out.alpha = std::move(a);
    return out;
}

std::vector<Path::Polyline> strokeOutline(const std::vector<Path::Polyline>& lines, float hw) {
    std::vector<Path::Polyline> out;
    // About one side per 0.6 pixels of circumference: a half-width of 3 gives 32 sides. Both the
    // lines and `hw` are therefore expected in pixels.
    int discSides = std::clamp(static_cast<int>(std::ceil(2.0f * kPi * hw / 0.6f)), 8, 192);
    auto disc = [&](Vec c) {
        Path::Polyline d;
        d.closed = true;
        for (int i = 0; i < discSides; ++i) {
            float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(discSides);
            d.points.push_back({c.x + hw * std::cos(t), c.y + hw * std::sin(t)});
        }
        out.push_back(std::move(d));
    };
    for (const Path::Polyline& line : lines) {
        const std::vector<Vec>& p = line.points;
        std::size_t n = p.size();
        // A closed line gets one more segment, from its last point back to its first; an open one
        // does not.
        std::size_t segs = line.closed ? n : n - 1;
        for (std::size_t i = 0; i < segs; ++i) {
            Vec a = p[i], b = p[(i + 1) % n];
            Vec d = b - a;
            float len = length(d);
            // Repeated points have no direction to take a normal from. The disc at that point
            // still covers the spot.
            if (len <= 0.0f) continue;
            // The segment's perpendicular, scaled to the half-width: a segment along (4, 0) with
            // hw = 2 gives (0, 2).
            Vec nrm{-d.y / len * hw, d.x / len * hw};
            Path::Polyline quad;
            quad.closed = true;
            quad.points = {a + nrm, b + nrm, b - nrm, a - nrm};
            // Gives the quad the same turn as the discs, whose angle grows clockwise on screen;
            // opposite turns would cancel where they overlap.
            orientPositive(quad.points);
            out.push_back(std::move(quad));
        }
        // A disc at every point rounds the joins, and at the ends of an open line it forms the
        // caps.
        for (std::size_t i = 0; i < n; ++i) disc(p[i]);
    }
    return out;
}

// --- Canvas ---------------------------------------------------------------------------------

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {}

// Copies the clip too, a float per pixel when one is set. Clips only ever shrink, so saving first
// is the way to get the wider area back.
void Canvas::save() { saved_.push_back({transform_, clip_}); }

void Canvas::restore() {
    // A restore without a matching save changes nothing.
    if (saved_.empty()) return;
    transform_ = saved_.back().transform;
    clip_ = std::move(saved_.back().clip);
    saved_.pop_back();
}

float Canvas::clipAt(int x, int y) const {
    return clip_.empty() ? 1.0f : clip_[index(x, y)];
}

// The path is turned into pixel coverage with the transform of this moment, so later transform
// changes don't move the clip. An empty path leaves a clip of zeros, which hides all later
// drawing; only a clip vector of size zero means unclipped.
void Canvas::clip(const Path& path) {
    Mask m = rasterize(path.flatten(transform_), width_, height_);
    std::vector<float> next(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            next[index(x, y)] = m.at(x, y) * clipAt(x, y);
    clip_ = std::move(next);
}

void Canvas::paintMask(const Mask& mask, const Paint& paint, float opacity) {
    // Gradients are defined in user coordinates, so each pixel's centre is mapped back before the
    // paint is asked for its colour.
    Affine inverse = transform_.inverted();
    // Masks made with padding or blurred can reach beyond the canvas; only the overlap is visited.
    int xa = std::max(0, mask.x0), ya = std::max(0, mask.y0);
    int xb = std::min(width_, mask.x0 + mask.width), yb = std::min(height_, mask.y0 + mask.height);
    Color solid = paint.isSolid() ? paint.solidColor() : Color{};
    for (int y = ya; y < yb; ++y) {
        for (int x = xa; x < xb; ++x) {
            float cov = mask.at(x, y) * clipAt(x, y) * opacity;
            if (cov <= 0.0f) continue;
            Color c = paint.isSolid()
                          ? solid
                          : paint.at(inverse.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
            float a = clamp01(c.a) * cov;
            if (a <= 0.0f) continue;
            float* d = pixel(x, y);
            float keep = 1.0f - a;
            // Source over destination: the paint is straight and gets multiplied by `a`, while the
            // canvas is already premultiplied. Red at alpha 0.5 with coverage 0.5 has a = 0.25,
            // and over opaque white leaves 1, 0.75, 0.75 and alpha 1.
            d[0] = c.r * a + d[0] * keep;
            d[1] = c.g * a + d[1] * keep;
            d[2] = c.b * a + d[2] * keep;
            d[3] = a + d[3] * keep;
        }
    }
}

void Canvas::fill(const Path& path, const Paint& paint) {
    paintMask(rasterize(path.flatten(transform_), width_, height_), paint);
}

void Canvas::stroke(const Path& path, float width, const Paint& paint) {
    // The outline is widened after the transform, in pixels, so the line is equally thick in all
    // directions even when the axes scale differently: scale (2, 1) and width 3 give a half-width
    // of 3 pixels.
    float hw = 0.5f * width * transform_.scaleFactor();
    paintMask(rasterize(strokeOutline(path.flatten(transform_), hw), width_, height_), paint);
}

void Canvas::shadow(const Path& path, Vec offset, float blur, Color color) {
    Affine moved = transform_;
    // The offset is a direction, so it goes through the linear part only; including the
    // translation would move the shadow twice.
    Vec o{transform_.a * offset.x + transform_.c * offset.y, transform_.b * offset.x + transform_.d * offset.y};
    moved.tx += o.x;
    moved.ty += o.y;
    float radius = blur * transform_.scaleFactor();
    // Parts of the shape just off the canvas must be rasterised as well, because the blur carries
    // them into view. A radius of 10 spreads by 18 pixels and gets a pad of 22.
    int pad = static_cast<int>(std::ceil(radius * 2.0f)) + 2;
    Mask m = blurred(rasterize(path.flatten(moved), width_, height_, pad), radius);
    paintMask(m, Paint::solid(color));
}

void Canvas::glow(const Path& path, float width, float blur, const Paint& paint) {
    float radius = blur * transform_.scaleFactor();
    // Besides the blur's reach, the pad allows for the thickness of the stroke.
    int pad = static_cast<int>(std::ceil(radius * 2.0f + width * transform_.scaleFactor())) + 2;
    float hw = 0.5f * width * transform_.scaleFactor();
    Mask m = blurred(rasterize(strokeOutline(path.flatten(transform_), hw), width_, height_, pad), radius);
    paintMask(m, paint);
}

// Works backwards from the canvas: each pixel in the picture's bounding box is mapped into the
// picture and blends the four nearest texels, so enlarging or turning leaves no gaps.
template <typename Texel>
void Canvas::drawSampled(int w, int h, const Affine& t, float opacity, Texel texel) {
    // Picture pixels go to user units by `t`, then to canvas pixels by the current transform.
    Affine full = transform_.after(t);
    Affine inverse = full.inverted();
    float pw = static_cast<float>(w), ph = static_cast<float>(h);
    // All four corners are needed, since under a rotation any of them can be the outermost.
    Vec corners[4] = {full.apply({0, 0}), full.apply({pw, 0}), full.apply({pw, ph}), full.apply({0, ph})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    int xa = std::max(0, static_cast<int>(std::floor(minX))), xb = std::min(width_, static_cast<int>(std::ceil(maxX)));
    int ya = std::max(0, static_cast<int>(std::floor(minY))), yb = std::min(height_, static_cast<int>(std::ceil(maxY)));
    auto fetch = [&](int x, int y, float* out) {
        // Outside the picture counts as transparent, so its border blends softly into what lies
        // beneath.
        if (x < 0 || y < 0 || x >= w || y >= h) {
            out[0] = out[1] = out[2] = out[3] = 0.0f;
            return;
        }
        texel(x, y, out);
    };
    for (int y = ya; y < yb; ++y) {
        for (int x = xa; x < xb; ++x) {
            Vec s = inverse.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Texel centres sit at half positions. Drawn unscaled at the origin, canvas pixel 3
            // maps to 3.5 and then 3, with no fraction, so the texel is copied exactly.
            float fx = s.x - 0.5f, fy = s.y - 0.5f;
            // Floor, not a plain cast: -0.5 must give texel -1 with fraction 0.5, where a cast
            // would give 0.
            int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
            float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
            float q[4][4];
            fetch(ix, iy, q[0]);
            fetch(ix + 1, iy, q[1]);
            fetch(ix, iy + 1, q[2]);
            fetch(ix + 1, iy + 1, q[3]);
            float src[4];
            for (int ch = 0; ch < 4; ++ch) {
                // Blending premultiplied values keeps the hidden colour of transparent texels from
                // tinting the edges.
                float top = q[0][ch] * (1 - tx) + q[1][ch] * tx;
                float bottom = q[2][ch] * (1 - tx) + q[3][ch] * tx;
                src[ch] = top * (1 - ty) + bottom * ty;
            }
            float k = opacity * clipAt(x, y);
            if (src[3] * k <= 0.0f) continue;
            float* d = pixel(x, y);
            float keep = 1.0f - src[3] * k;
            // The texel is already premultiplied, so opacity and clip scale all four channels
            // alike.
            for (int ch = 0; ch < 4; ++ch) d[ch] = src[ch] * k + d[ch] * keep;
        }
    }
}

void Canvas::drawCanvas(const Canvas& picture, const Affine& t, float opacity) {
    // Canvas pixels are stored premultiplied, so they are passed on unchanged.
    drawSampled(picture.width(), picture.height(), t, opacity, [&picture](int x, int y, float* out) {
        const float* p = picture.pixel(x, y);
        for (int ch = 0; ch < 4; ++ch) out[ch] = p[ch];
    });
}

void Canvas::drawPixels(const std::uint8_t* rgba, int w, int h, const Affine& t, float opacity) {
    drawSampled(w, h, t, opacity, [rgba, w](int x, int y, float* out) {
        const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        float a = static_cast<float>(p[3]) / 255.0f;
        // drawSampled() expects premultiplied texels, so the straight colour bytes are multiplied
        // by their alpha here. Rows follow each other without padding, four bytes per pixel.
        for (int ch = 0; ch < 3; ++ch) out[ch] = static_cast<float>(p[ch]) / 255.0f * a;
        out[3] = a;
    });
}

}  // namespace assetgen
