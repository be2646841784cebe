/*
 * Wraps cairo in small helpers that work on a context's current path. The shape builders append to
 * that path, and the fill and stroke helpers then consume it unless told to preserve it, so a path
 * left over from earlier calls joins the next shape. Soft effects go through a scratch surface
 * that is blurred on its raw pixels and used as a mask. The random numbers and noise come from
 * integer hashing of a seed, so equal seeds repeat the same values.
 */
#include "tools/artgen/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace artgen {

// Reads 0xRRGGBB and ignores the top byte: 0xff7a1c gives about 1.0, 0.478, 0.110.
Rgba rgb(uint32_t hex, double alpha) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

// Alpha is blended along with the colour, and t is not clamped. The callers lighter and darker
// pass a target with c's own alpha so that opacity stays unchanged.
Rgba mix(Rgba x, Rgba y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba lighter(Rgba c, double t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
Rgba darker(Rgba c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Rgba alpha(Rgba c, double a) {
    return {c.r, c.g, c.b, a};
}

// Squeezes the weighted brightness into a narrow band: with no lift, black becomes 0.25 and white
// 0.6. Blue is raised by 5 percent for a cool tint.
Rgba greyed(Rgba c, double lift) {
    const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    const double v = 0.25 + l * 0.35 + lift;
    return {v, v, v * 1.05, c.a};
}

void setSource(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

namespace {

void addStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const auto& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.color.r, s.color.g, s.color.b, s.color.a);
}

// Takes over the caller's reference to p and drops it at the end. The context holds its own
// reference while p is its source, so callers must not use or destroy p afterwards.
void fillPattern(cairo_t* cr, cairo_pattern_t* p, bool preserve) {
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    fillPattern(cr, p, preserve);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops,
                bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStops(p, stops);
    fillPattern(cr, p, preserve);
}

void fillRadialFocus(cairo_t* cr, double fx, double fy, double cx, double cy, double r,
                     std::initializer_list<Stop> stops, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, 0, cx, cy, r);
    addStops(p, stops);
    fillPattern(cr, p, preserve);
}

void fillColor(cairo_t* cr, Rgba c, bool preserve) {
    setSource(cr, c);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
}

// The width is in the units of the matrix in force now, not when the path was built.
void stroke(cairo_t* cr, double width, Rgba c, bool preserve) {
    setSource(cr, c);
    cairo_set_line_width(cr, width);
    if (preserve)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}

void blob(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops) {
    if (r <= 0) return;
    circle(cr, cx, cy, r);
    fillRadial(cr, cx, cy, r, stops);
}

// surface_ must stay declared before cr_, because members are initialised in declaration order and
// the context is created on the surface. A 128 pixel side at scale 2 is 64 points wide.
Canvas::Canvas(int pixelWidth, int pixelHeight, double scale)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight)),
      cr_(cairo_create(surface_)),
      width_(pixelWidth / scale),
      height_(pixelHeight / scale) {
    cairo_scale(cr_, scale, scale);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// The caller now owns the surface and must destroy it. Nulling surface_ keeps the destructor from
// dropping that reference, while cr_ holds its own until the canvas goes.
cairo_surface_t* Canvas::release() {
    cairo_surface_flush(surface_);
    cairo_surface_t* s = surface_;
    surface_ = nullptr;
    return s;
}

namespace {

// One box pass along rows (or columns) of 4-byte pixels, radius r, clamped at the edges.
void boxPass(uint8_t* data, int w, int h, int stride, int r, bool horizontal) {
    const int n = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    // Results overwrite the pixels in place, so the averages read from this copy of the original
    // line.
    std::vector<uint32_t> line(static_cast<size_t>(n) * 4);
    const int window = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uint8_t* {
            return horizontal ? data + l * stride + i * 4 : data + i * stride + l * 4;
        };
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c)
                line[static_cast<size_t>(i) * 4 + c] = at(i)[c];
        uint32_t sum[4] = {0, 0, 0, 0};
        auto sample = [&](int i, int c) {
            return line[static_cast<size_t>(std::clamp(i, 0, n - 1)) * 4 + c];
        };
        // Start with the full window around pixel 0; positions before the line repeat its first
        // pixel.
        for (int c = 0; c < 4; ++c)
            for (int i = -r; i <= r; ++i)
                sum[c] += sample(i, c);
        for (int i = 0; i < n; ++i) {
            uint8_t* px = at(i);
            for (int c = 0; c < 4; ++c) {
                // Adding half the window rounds to nearest: a sum of 5 over 3 pixels gives 2. The
                // sum then slides one pixel, which keeps the cost independent of r.
                px[c] = static_cast<uint8_t>((sum[c] + window / 2) / window);
                sum[c] += sample(i + r + 1, c);
                sum[c] -= sample(i - r, c);
            }
        }
    }
}

}  // namespace

// Solving the variance formula below for b gives sqrt(4 sigma^2 + 1), and r is (b - 1) / 2,
// rounded. For sigma 4, b is about 8.06 and r becomes 4. A sigma under half a pixel leaves the
// surface untouched.
void blur(cairo_surface_t* surface, double sigmaPx) {
    if (sigmaPx < 0.5) return;
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Three box passes of width b approximate a gaussian of variance 3 (b^2 - 1) / 12.
    const int r =
        std::max(1, static_cast<int>(std::lround((std::sqrt(4.0 * sigmaPx * sigmaPx + 1.0) - 1.0) / 2.0)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(data, w, h, stride, r, true);
        boxPass(data, w, h, stride, r, false);
    }
    // The pixels changed behind cairo's back; this makes it drop anything cached, as the flush
    // above finished pending drawing before the direct access.
    cairo_surface_mark_dirty(surface);
}

void glow(cairo_t* cr, double radius, Rgba color, const std::function<void(cairo_t*)>& paint, bool add) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* lc = cairo_create(layer);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The layer matches the target pixel for pixel, so copying the matrix makes paint land where
    // it would on cr. Line settings do not come along and are set again.
    cairo_set_matrix(lc, &m);
    cairo_set_line_join(lc, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(lc, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(lc, 1, 1, 1, 1);
    paint(lc);
    cairo_destroy(lc);
    // Converts points to pixels, so 2 points at scale 2 blur by 4 pixels. It takes m.xx as the
    // scale, which expects a uniform, unrotated matrix.
    blur(layer, radius * m.xx);
    cairo_save(cr);
    // The layer is already in pixels; under the old matrix it would be scaled twice. Only its
    // alpha matters, as the colour comes from the source.
    cairo_identity_matrix(cr);
    if (add) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    setSource(cr, color);
    cairo_mask_surface(cr, layer, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

// Calls path three times, so it must build the same shape each time. The copy moved down and right
// has its upper-left edges inside the clip and the opposite ones outside, which leaves light only
// where wanted; the dark copy works the other way round. Any path the caller had is lost.
void bevel(cairo_t* cr, const std::function<void(cairo_t*)>& path, double offset, Rgba light, Rgba dark) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, offset, offset);
    path(cr);
    // Restoring the matrix does not undo the path, which keeps its shifted position for the
    // stroke.
    cairo_restore(cr);
    stroke(cr, offset * 1.6, light);
    cairo_save(cr);
    cairo_translate(cr, -offset, -offset);
    path(cr);
    cairo_restore(cr);
    stroke(cr, offset * 1.6, dark);
    cairo_restore(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: radius 3 on a 10 x 4 box becomes 2, giving
    // half-round ends.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
}

void mirrored(cairo_t* cr, double axisX, const std::vector<std::pair<double, double>>& rightHalf) {
    if (rightHalf.empty()) return;
    cairo_move_to(cr, axisX + rightHalf[0].first, rightHalf[0].second);
    for (size_t i = 1; i < rightHalf.size(); ++i)
        cairo_line_to(cr, axisX + rightHalf[i].first, rightHalf[i].second);
    // Walks back up with the offsets negated: on axis 10, the point (3, 5) gives x 13 and then 7.
    for (size_t i = rightHalf.size(); i-- > 0;)
        cairo_line_to(cr, axisX - rightHalf[i].first, rightHalf[i].second);
    cairo_close_path(cr);
}

void mirroredSmooth(cairo_t* cr, double axisX, const std::vector<std::pair<double, double>>& rightHalf,
                    double tension) {
    std::vector<std::pair<double, double>> pts;
    for (const auto& [x, y] : rightHalf)
        pts.emplace_back(axisX + x, y);
    // Points on the axis are not repeated, since a doubled point would distort the curve there.
    // Offsets 0, 4, 0 give four points, not six.
    for (size_t i = rightHalf.size(); i-- > 0;)
        if (rightHalf[i].first > 1e-9) pts.emplace_back(axisX - rightHalf[i].first, rightHalf[i].second);
    smoothClosed(cr, pts, tension);
}

void smoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double tension) {
    const size_t n = pts.size();
    if (n < 3) return;
    auto p = [&](size_t i) { return pts[i % n]; };
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 avoids unsigned underflow at i = 0. The tangent at each
        // point follows the line between its neighbours; tension 0.5 makes k 1/6, the standard
        // Catmull-Rom to Bezier factor, and 0 gives straight sides.
        auto p0 = p(i + n - 1), p1 = p(i), p2 = p(i + 1), p3 = p(i + 2);
        const double k = tension / 3.0;
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) * k, p1.second + (p2.second - p0.second) * k,
                       p2.first - (p3.first - p1.first) * k, p2.second - (p3.second - p1.second) * k,
                       p2.first, p2.second);
    }
    cairo_close_path(cr);
}

// Alternates outer and inner vertices, starting with an outer one straight up. Five points give
// ten vertices 36 degrees apart.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new subpath, cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

uint64_t Rng::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // stays below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}
double Rng::range(double lo, double hi) {
    return lo + (hi - lo) * uniform();
}
// For positive n the result runs from 0 to n - 1. Each call uses up one generator step, so an
// added call shifts every later value.
int Rng::below(int n) {
    return static_cast<int>(uniform() * n);
}

uint64_t hashName(const std::string& text) {
    uint64_t h = 1469598103934665603ULL;
    // Reading bytes as unsigned gives the same hash whether or not plain char is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

namespace {

// Hashes a grid point to a fixed value from 0 to 1 inclusive. Unsigned arithmetic keeps overflow
// and negative coordinates well defined.
double lattice(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / static_cast<double>(0xffffff);
}

int wrap(int v, int period) {
    if (period <= 0) return v;
    // The remainder keeps the sign of v, so with period 8, -1 stays -1 and is lifted to 7.
    v %= period;
    return v < 0 ? v + period : v;
}

}  // namespace

double valueNoise(double x, double y, int periodX, int periodY, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = x - fx, ty = y - fy;
    // Smoothstep flattens the blend at cell borders, which hides the grid lines.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Wrapping after the + 1 closes the seam: with period 8, x = 7.5 blends cells 7 and 0.
    const int x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    const int y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    const double a = lattice(x0, y0, seed), b = lattice(x1, y0, seed);
    const double c = lattice(x0, y1, seed), d = lattice(x1, y1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Each octave doubles the detail at half the strength, with its own seed so the layers differ.
// Dividing by the summed weights, 0.875 for three octaves, brings the result back to 0 to 1;
// octaves must be at least 1, or this divides zero by zero.
double fbm(double x, double y, int periodX, int periodY, int octaves, uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(x, y, periodX, periodY, seed + static_cast<uint32_t>(o) * 7919u);
        norm += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    return sum / norm;
}

}  // namespace artgen
