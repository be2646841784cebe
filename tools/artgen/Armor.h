#pragma once
#include <cairo.h>

#include <functional>
#include <utility>
#include <vector>

#include "tools/artgen/Paint.h"

// Parts shared by the enemies and the bosses: armour plates lit from the top left, ink
// halos around silhouettes, glowing sensor eyes, running lamps and engine plumes that point
// up the screen (hostile craft fly down).
namespace artgen {

using Points = std::vector<std::pair<double, double>>;
using PathFn = std::function<void(cairo_t*)>;

struct Tone {
    Rgba light, base, dark;
    Rgba lamp;
};

namespace tones {
const Tone kCrimson{rgb(0xd0566a), rgb(0x8a2339), rgb(0x3a0c1c), rgb(0xffa133)};
const Tone kPurple{rgb(0x9b7ad0), rgb(0x5b3a8a), rgb(0x24133d), rgb(0xff4f6a)};
const Tone kOlive{rgb(0x97a674), rgb(0x55633f), rgb(0x222a18), rgb(0xff5a36)};
const Tone kSlate{rgb(0x8597be), rgb(0x3f4d6c), rgb(0x171d2e), rgb(0xffae2e)};
const Tone kRust{rgb(0xe08a52), rgb(0x9a4a22), rgb(0x3d1a0a), rgb(0xffe066)};
const Tone kGunmetal{rgb(0x9aa0b6), rgb(0x4a4f63), rgb(0x1a1c26), rgb(0xff3fc8)};
const Tone kTeal{rgb(0x6fb3ba), rgb(0x2c5f66), rgb(0x0f2529), rgb(0xff3b3b)};
}  // namespace tones

// Fills a part with the tone's gradient from (x0, y0) to (x1, y1) and outlines it in ink.
void plate(cairo_t* cr, const PathFn& path, const Tone& t, double x0, double y0, double x1, double y1,
           double outline = 0.8);
// The thick ink halo around a whole silhouette, drawn before the parts.
void halo(cairo_t* cr, const std::vector<PathFn>& parts, double width = 2.6);
// A glowing sensor eye in a dark socket.
void eye(cairo_t* cr, double cx, double cy, double r, Rgba lamp, double intensity = 1.0);
// A running lamp; `on` below 1 dims it, 0 leaves the dark bulb.
void lamp(cairo_t* cr, double cx, double cy, double r, Rgba color, double on = 1.0);
// An engine plume pointing up, rooted at (cx, y).
void thruster(cairo_t* cr, double cx, double y, double len, double w);
// An armour panel set into a hull: darker, bevelled inward.
void insetPanel(cairo_t* cr, double x, double y, double w, double h, double r, const Tone& t);
// A row of `n` dark cooling slots across (or down, if `vertical`) the box.
void vents(cairo_t* cr, double x, double y, double w, double h, int n, bool vertical = false);
// An engine housing whose nozzle ring opens upward at `top`; its plume is drawn before it.
void nacelle(cairo_t* cr, double cx, double top, double w, double h, const Tone& t);
void seam(cairo_t* cr, double x0, double y0, double x1, double y1, double a = 0.5);
void mirrorSeam(cairo_t* cr, double axis, double x0, double y0, double x1, double y1, double a = 0.5);
PathFn mirroredPart(double axis, Points half, bool smooth);

}  // namespace artgen
