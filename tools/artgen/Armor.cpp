/*
 * Draws shaded craft parts with cairo, each built up in layers from back to front: fill, bevel,
 * ink outline, then lights on top. A part's shape is a function that lays its path, because the
 * same outline is needed again for the bevel and the stroke. Callers draw the halo and the engine
 * plumes before the parts that should cover them.
 */
#include "tools/artgen/Armor.h"

namespace artgen {

using namespace palette;

// Fills a part with the tone's top-left light, outlines it in ink.
void plate(cairo_t* cr, const PathFn& path, const Tone& t, double x0, double y0, double x1, double y1,
           double outline) {
    path(cr);
    fillLinear(cr, x0, y0, x1, y1, {{0, t.light}, {0.45, t.base}, {1, t.dark}});
    bevel(cr, path, 0.9, alpha(lighter(t.light, 0.35), 0.7), alpha(darker(t.dark, 0.3), 0.6));
    path(cr);
    stroke(cr, outline, kInk);
}

// The bevel gets its dark colour first and its light one second, the reverse of plate(), which
// makes the panel look sunk instead of raised.
void insetPanel(cairo_t* cr, double x, double y, double w, double h, double r, const Tone& t) {
    auto path = [=](cairo_t* c) { roundRect(c, x, y, w, h, r); };
    path(cr);
    fillLinear(cr, x, y, x + w, y + h, {{0, mix(t.base, t.dark, 0.35)}, {1, mix(t.base, t.dark, 0.7)}});
    bevel(cr, path, 0.7, alpha(darker(t.dark, 0.4), 0.7), alpha(lighter(t.light, 0.2), 0.5));
    path(cr);
    stroke(cr, 0.5, alpha(kInk, 0.8));
}

void vents(cairo_t* cr, double x, double y, double w, double h, int n, bool vertical) {
    // Slots share the box evenly: with w = 20 and n = 4 an upright slot starts 1 into its pitch of
    // 5 and is 2.75 wide, leaving 1.25 before the next pitch. They form one path, filled once
    // after the loop.
    for (int i = 0; i < n; ++i) {
        if (vertical)
            roundRect(cr, x + i * w / n + w / n * 0.2, y, w / n * 0.55, h, w / n * 0.25);
        else
            roundRect(cr, x, y + i * h / n + h / n * 0.2, w, h / n * 0.55, h / n * 0.25);
    }
    fillColor(cr, alpha(rgb(0x07060c), 0.85));
}

void nacelle(cairo_t* cr, double cx, double top, double w, double h, const Tone& t) {
    auto body = [=](cairo_t* c) { roundRect(c, cx - w / 2, top, w, h, w * 0.35); };
    body(cr);
    fillLinear(cr, cx - w / 2, 0, cx + w / 2, 0, {{0, t.light}, {0.45, t.base}, {1, t.dark}});
    bevel(cr, body, 0.7, alpha(lighter(t.light, 0.3), 0.6), alpha(darker(t.dark, 0.3), 0.5));
    body(cr);
    stroke(cr, 0.8, kInk);
    roundRect(cr, cx - w * 0.38, top - 1, w * 0.76, 3, 1.2);
    // The last argument keeps the ring's path for the stroke below, which does not lay it again.
    fillLinear(cr, cx - w * 0.38, 0, cx + w * 0.38, 0,
               {{0, rgb(0x9aa0b0)}, {0.5, rgb(0x50566a)}, {1, rgb(0x23252f)}}, true);
    stroke(cr, 0.6, kInk);
    roundRect(cr, cx - w * 0.25, top - 0.4, w * 0.5, 1.4, 0.6);
    fillColor(cr, rgb(0xffd38a));
}

// The thick ink halo around a whole silhouette, drawn before the parts.
void halo(cairo_t* cr, const std::vector<PathFn>& parts, double width) {
    // The parts add to one path that is stroked once, so the translucent ink does not darken where
    // outlines cross. The inner half of the line is hidden by parts drawn later.
    for (const auto& p : parts)
        p(cr);
    stroke(cr, width, alpha(kInk, 0.95));
}

// A glowing sensor eye in a dark socket.
void eye(cairo_t* cr, double cx, double cy, double r, Rgba lamp, double intensity) {
    circle(cr, cx, cy, r + 1.0);
    fillColor(cr, rgb(0x0d0a14));
    glow(
        cr, r * 0.7, alpha(lamp, 0.8 * intensity),
        [&](cairo_t* g) {
            circle(g, cx, cy, r);
            cairo_fill(g);
        },
        true);
    circle(cr, cx, cy, r);
    fillRadialFocus(cr, cx - r * 0.3, cy - r * 0.3, cx, cy, r,
                    {{0, lighter(lamp, 0.7)}, {0.35, lamp}, {1, darker(lamp, 0.5)}});
    circle(cr, cx - r * 0.35, cy - r * 0.35, r * 0.25);
    fillColor(cr, alpha(kWhite, 0.9));
}

void lamp(cairo_t* cr, double cx, double cy, double r, Rgba color, double on) {
    if (on <= 0) {
        circle(cr, cx, cy, r);
        fillColor(cr, darker(color, 0.6));
        return;
    }
    // Only this halo follows `on`, with 0.5 giving an opacity of 0.3; the bulb below looks the
    // same for every value above 0.
    blob(cr, cx, cy, r * 2.2, {{0, alpha(color, 0.6 * on)}, {1, alpha(color, 0)}});
    circle(cr, cx, cy, r);
    fillRadial(cr, cx, cy, r, {{0, kWhite}, {0.5, color}, {1, darker(color, 0.3)}});
}

// An engine plume pointing up (the enemy flies down), rooted at (cx, y).
void thruster(cairo_t* cr, double cx, double y, double len, double w) {
    glow(
        cr, w * 0.6, alpha(kFlameHot, 0.85),
        [&](cairo_t* g) {
            cairo_save(g);
            cairo_translate(g, cx, y - len * 0.35);
            // Stretches the circle into an ellipse: len = 20 and w = 8 scale it by 1.5, so a
            // radius of 4.8 reaches 7.2 up and down. Both must be above zero, as cairo rejects a
            // zero scale. The path keeps this shape after the restore.
            cairo_scale(g, 1, len / w * 0.6);
            circle(g, 0, 0, w * 0.6);
            cairo_restore(g);
            cairo_fill(g);
        },
        true);
    cairo_move_to(cr, cx - w / 2, y);
    cairo_curve_to(cr, cx - w / 2, y - len * 0.45, cx - w * 0.12, y - len * 0.8, cx, y - len);
    cairo_curve_to(cr, cx + w * 0.12, y - len * 0.8, cx + w / 2, y - len * 0.45, cx + w / 2, y);
    cairo_close_path(cr);
    fillLinear(cr, 0, y, 0, y - len,
               {{0, kFlameCore}, {0.35, rgb(0xffd37a)}, {0.7, alpha(kFlameHot, 0.8)}, {1, alpha(kRed, 0)}});
}

void seam(cairo_t* cr, double x0, double y0, double x1, double y1, double a) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, 0.5, alpha(kInk, a));
}

void mirrorSeam(cairo_t* cr, double axis, double x0, double y0, double x1, double y1, double a) {
    seam(cr, axis + x0, y0, axis + x1, y1, a);
    seam(cr, axis - x0, y0, axis - x1, y1, a);
}

PathFn mirroredPart(double axis, Points half, bool smooth) {
    // The points are captured by value, so the returned function can be called repeatedly and
    // after the caller's list is gone.
    return [=](cairo_t* c) {
        if (smooth)
            mirroredSmooth(c, axis, half);
        else
            mirrored(c, axis, half);
    };
}

}  // namespace artgen
