#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The drawing kit every family shares: the palette, gradients, soft glow, outlines and a
// few shape builders. Drawing code works in points; a Canvas is scaled to pixels.
namespace artgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgba rgb(uint32_t hex, double alpha = 1.0);
Rgba mix(Rgba x, Rgba y, double t);
Rgba lighter(Rgba c, double t);  // toward white
Rgba darker(Rgba c, double t);   // toward black
Rgba alpha(Rgba c, double a);
// A dull grey of about the same lightness, for disabled and empty looks.
Rgba greyed(Rgba c, double lift = 0.0);

// The one palette of the game.
namespace palette {
const Rgba kInk = rgb(0x0c0f24);  // outlines
const Rgba kWhite = rgb(0xffffff);
const Rgba kGlass = rgb(0x6ff2ff);  // cockpit glass
const Rgba kGlassDeep = rgb(0x16407e);
const Rgba kSteel = rgb(0xc9d4e6);  // player hulls
const Rgba kSteelDark = rgb(0x6d7d99);
const Rgba kFlameCore = rgb(0xfffbe8);
const Rgba kFlameBlue = rgb(0x45c8ff);
const Rgba kFlameHot = rgb(0xffa733);
const Rgba kEnemyLight = rgb(0xffb238);  // enemy running lights
const Rgba kGold = rgb(0xffcf3a);
const Rgba kGoldDeep = rgb(0xc7711b);
const Rgba kMagenta = rgb(0xff2fd2);  // enemy bullets
const Rgba kHotPink = rgb(0xff3f7a);
const Rgba kOrange = rgb(0xff7a1c);
const Rgba kRed = rgb(0xff3030);
const Rgba kViolet = rgb(0xb45cff);
const Rgba kUiBlue = rgb(0x2f8fe0);
const Rgba kUiBlueDeep = rgb(0x133c7a);
const Rgba kUiOrange = rgb(0xff9a2a);
const Rgba kUiOrangeDeep = rgb(0xb3420c);
const Rgba kUiGreen = rgb(0x45d16a);
const Rgba kUiPanel = rgb(0x14284d);
const Rgba kUiCyan = rgb(0x4fe3ff);
}  // namespace palette

void setSource(cairo_t* cr, Rgba c);

struct Stop {
    double at;
    Rgba color;
};
// Fill (or stroke) the current path with a gradient; `preserve` keeps the path.
void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool preserve = false);
void fillRadial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops,
                bool preserve = false);
// The same with the gradient's inner point moved to (fx, fy): a highlight off centre.
void fillRadialFocus(cairo_t* cr, double fx, double fy, double cx, double cy, double r,
                     std::initializer_list<Stop> stops, bool preserve = false);
void fillColor(cairo_t* cr, Rgba c, bool preserve = false);
void stroke(cairo_t* cr, double width, Rgba c, bool preserve = false);
// A filled disc with a radial gradient; the usual glow blob.
void blob(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops);

// An image surface in pixels with a context scaled to points.
class Canvas {
public:
    Canvas(int pixelWidth, int pixelHeight, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    double width() const { return width_; }  // points
    double height() const { return height_; }
    // Hands the surface over (the canvas keeps no reference).
    cairo_surface_t* release();

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    double width_, height_;
};

// Gaussian-like blur (three box passes) of an ARGB32 surface; sigma in pixels.
void blur(cairo_surface_t* surface, double sigmaPx);

// Soft glow: `paint` draws a shape (in the same coordinates as cr) into a scratch layer, which is
// blurred by `radius` points and laid on cr in `color`. With `add` it lights up what is below.
void glow(cairo_t* cr, double radius, Rgba color, const std::function<void(cairo_t*)>& paint,
          bool add = false);

// Bevel for a filled shape: a light line inside its upper-left edges and a dark one inside its
// lower-right edges, as if lit from the top left. `path` builds the shape's path.
void bevel(cairo_t* cr, const std::function<void(cairo_t*)>& path, double offset, Rgba light, Rgba dark);

// Shapes. All build a path; callers fill or stroke it.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
// A left-right symmetric outline from its right half, given as (offset from the axis, y) from top
// to bottom; the left half is the mirror image traced back up.
void mirrored(cairo_t* cr, double axisX, const std::vector<std::pair<double, double>>& rightHalf);
// The smooth version: the first and last points should lie on the axis (offset 0).
void mirroredSmooth(cairo_t* cr, double axisX, const std::vector<std::pair<double, double>>& rightHalf,
                    double tension = 0.45);
// A smooth closed curve through the points (Catmull-Rom).
void smoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double tension = 0.5);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void circle(cairo_t* cr, double cx, double cy, double r);

// Deterministic randomness: every frame seeds its own generator from its name.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();                    // [0, 1)
    double range(double lo, double hi);  // [lo, hi)
    int below(int n);

private:
    uint64_t state_;
};
uint64_t hashName(const std::string& text);

// Periodic value noise in [0, 1]: period in lattice cells on each axis (0 = not periodic).
double valueNoise(double x, double y, int periodX, int periodY, uint32_t seed);
// Fractal sum of octaves; the period doubles with each octave so the sum stays periodic.
double fbm(double x, double y, int periodX, int periodY, int octaves, uint32_t seed);

}  // namespace artgen
