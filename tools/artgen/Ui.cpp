// Menus and dialogs: glossy buttons, nine-slice panels, tabs, table rows, check boxes,
// currency icons and counters, store tiles and packs, and the menu backdrop. Deep navy
// glass with cyan rims is the frame of every screen; orange marks the way forward, blue the
// neutral choices. Panels keep their corners inside the outer thirds and a plain middle, so
// they stretch cleanly as nine-slices.
#include <cmath>

#include "tools/artgen/Emblems.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

using namespace palette;

// A rounded glossy button face filling the frame; `pressed` sinks it.
void glossy(cairo_t* cr, double w, double h, double r, Rgba base, bool pressed) {
    // The face is h - 3 tall in both states and only its top moves. For h = 40 a raised face spans
    // 0.5 to 37.5 and a pressed one 2 to 39, so pressing shifts it 1.5 units without changing the
    // frame size.
    const double y = pressed ? 2.0 : 0.5, bh = h - 3.0;
    if (!pressed) {
        // The dark lip is the face's own shape two units lower, so it has to be painted first. A
        // pressed button drops it, which makes the face look flush with its base.
        roundRect(cr, 1, 2.5, w - 2, bh, r);
        fillColor(cr, alpha(darker(base, 0.65), 0.95));
    }
    roundRect(cr, 1, y, w - 2, bh, r);
    const Rgba b = pressed ? darker(base, 0.18) : base;
    // The final true keeps the path after the fill, so the stroke below outlines the same shape.
    // Without it the stroke would have nothing to draw.
    fillLinear(cr, 0, y, 0, y + bh, {{0, lighter(b, 0.35)}, {0.5, b}, {1, darker(b, 0.35)}}, true);
    stroke(cr, 1.4, kInk);
    // Gloss covers the upper 45% of the face and is weaker when pressed. It is placed relative to
    // y, so it sinks with the face.
    roundRect(cr, 3, y + 1.8, w - 6, bh * 0.45, r * 0.7);
    fillLinear(cr, 0, y + 1.8, 0, y + bh * 0.5,
               {{0, alpha(kWhite, pressed ? 0.25 : 0.45)}, {1, alpha(kWhite, 0.05)}});
    roundRect(cr, 2.2, y + 1.2, w - 4.4, bh - 2.4, r - 1);
    stroke(cr, 0.6, alpha(lighter(b, 0.6), 0.6));
}

// Step 1 is the pressed state and any other step is raised. The variant picks colour and corner
// radius.
void button(cairo_t* cr, const FrameSpec& f) {
    const bool pressed = f.step == 1;
    switch (f.variant) {
        case 0:
            // Half of the face height, (h - 3) / 2, is the radius that turns the ends into half
            // circles: a 40-unit frame has a 37-unit face and a radius of 18.5.
            return glossy(cr, f.width, f.height, f.height / 2 - 1.5, kUiGreen, pressed);
        case 1:
            return glossy(cr, f.width, f.height, 12, kUiOrange, pressed);
        case 2:
            return glossy(cr, f.width, f.height, 11, kUiBlue, pressed);
        default:
            return glossy(cr, f.width, f.height, 12, kUiBlue, pressed);
    }
}

// The symbols are laid out in fixed units from the frame's centre and do not grow with it. The
// arrow and the house are 20 units wide before their outline, so a smaller frame would cut them.
void glyph(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height, cx = w / 2, cy = h / 2;
    switch (f.variant) {
        case 0:  // plus
            cairo_move_to(cr, cx - 5.5, cy);
            cairo_line_to(cr, cx + 5.5, cy);
            cairo_move_to(cr, cx, cy - 5.5);
            cairo_line_to(cr, cx, cy + 5.5);
            // Two strokes share one path: the 4.6 ink line stays visible for one unit on either
            // side of the 2.6 white line. The wider one must come first and keep the path.
            stroke(cr, 4.6, kInk, true);
            stroke(cr, 2.6, kWhite);
            return;
        case 1:  // back arrow
            polygon(cr, {{cx - 10, cy},
                         {cx - 2, cy - 8},
                         {cx - 2, cy - 3.5},
                         {cx + 10, cy - 3.5},
                         {cx + 10, cy + 3.5},
                         {cx - 2, cy + 3.5},
                         {cx - 2, cy + 8}});
            fillColor(cr, kWhite, true);
            stroke(cr, 1.2, kInk);
            return;
        case 2:  // home
            polygon(cr, {{cx, cy - 9},
                         {cx + 10, cy},
                         {cx + 7, cy},
                         {cx + 7, cy + 8},
                         {cx + 2, cy + 8},
                         {cx + 2, cy + 3},
                         {cx - 2, cy + 3},
                         {cx - 2, cy + 8},
                         {cx - 7, cy + 8},
                         {cx - 7, cy},
                         {cx - 10, cy}});
            fillColor(cr, kWhite, true);
            stroke(cr, 1.2, kInk);
            return;
        default: {  // close: a red disc with a white cross
            // The radius comes from the width alone, so this variant expects a square frame. The
            // inset of 1.5 leaves room for the outer half of the ink stroke.
            const double r = w / 2 - 1.5;
            circle(cr, cx, cy, r);
            fillLinear(cr, 0, 0, 0, h, {{0, rgb(0xff7a6a)}, {0.5, rgb(0xe0303a)}, {1, rgb(0x8a101c)}}, true);
            stroke(cr, 1.5, kInk, true);
            stroke(cr, 0.7, alpha(kWhite, 0.7));
            cairo_move_to(cr, cx - 5, cy - 5);
            cairo_line_to(cr, cx + 5, cy + 5);
            cairo_move_to(cr, cx + 5, cy - 5);
            cairo_line_to(cr, cx - 5, cy + 5);
            stroke(cr, 4.2, kInk, true);
            stroke(cr, 2.4, kWhite);
            return;
        }
    }
}

// Variant 1 is the outer frame and any other value the inner well. A corner of the outer frame
// takes 1 + 14 = 15 units, so the frame has to measure at least 45 each way for its corners to
// stay within the outer thirds.
void panel(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    if (f.variant == 1) {  // outer frame
        roundRect(cr, 1, 1, w - 2, h - 2, 14);
        // Equal colours at 0.35 and 0.65 leave the middle of the height flat, so stretching that
        // part shows no banding.
        fillLinear(cr, 0, 0, 0, h,
                   {{0, rgb(0x1d3a6a)}, {0.35, rgb(0x142a52)}, {0.65, rgb(0x142a52)}, {1, rgb(0x0d1c3a)}},
                   true);
        stroke(cr, 2.0, kInk, true);
        stroke(cr, 1.0, alpha(kUiCyan, 0.75));
        // Moving the line in by 3 units and cutting the radius from 14 to 11 keeps both rims
        // concentric round the corners. Change the two numbers together.
        roundRect(cr, 4, 4, w - 8, h - 8, 11);
        stroke(cr, 0.6, alpha(rgb(0x6fa8e8), 0.45));
    } else {  // inner well
        roundRect(cr, 1, 1, w - 2, h - 2, 10);
        fillLinear(cr, 0, 0, 0, h, {{0, rgb(0x07101f)}, {0.3, rgb(0x0a1528)}, {1, rgb(0x0d1a31)}}, true);
        stroke(cr, 1.2, alpha(rgb(0x4f7fc0), 0.6));
        // The same rule as for the outer frame: 1.5 units further in, and the radius 1.5 smaller.
        roundRect(cr, 2.5, 2.5, w - 5, h - 5, 8.5);
        stroke(cr, 0.6, alpha(kInk, 0.9));
    }
}

void alertBox(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    // The lambda paints the shape to be blurred on the context it is handed. It strokes the rim
    // instead of filling the box, because a filled shape would put cyan behind the whole face,
    // which is slightly transparent at 0.94.
    glow(cr, 3, alpha(kUiCyan, 0.35), [&](cairo_t* g) {
        roundRect(g, 3, 3, w - 6, h - 6, 12);
        cairo_set_line_width(g, 2);
        cairo_stroke(g);
    });
    roundRect(cr, 3, 3, w - 6, h - 6, 12);
    fillLinear(cr, 0, 3, 0, h - 3, {{0, rgb(0x15284a, 0.94)}, {1, rgb(0x0a1428, 0.94)}}, true);
    stroke(cr, 1.8, kInk, true);
    stroke(cr, 0.9, alpha(kUiCyan, 0.8));
    // One diamond sits 12 units in from either side, at half height, so the pair stays symmetric
    // at any width.
    for (int s : {-1, 1}) {
        const double x = s < 0 ? 12 : w - 12;
        polygon(cr, {{x - 4, h / 2}, {x, h / 2 - 5}, {x + 4, h / 2}, {x, h / 2 + 5}});
        fillColor(cr, alpha(kUiCyan, 0.7));
    }
}

// Step 1 is the selected tab. The outline is built by hand because the top corners are round while
// the bottom ones are square and lie right on the frame's lower edge, letting the tab stand on
// what is below it.
void tab(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height, r = 9;
    const bool on = f.step == 1;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 1, h);
    cairo_line_to(cr, 1, r + 1);
    // Angles grow clockwise here because y points down: pi to 1.5 pi runs from the left side up to
    // the top edge. cairo_arc joins itself to the current point with a straight line, which
    // supplies the side and the top edge.
    cairo_arc(cr, r + 1, r + 1, r, M_PI, 1.5 * M_PI);
    cairo_arc(cr, w - r - 1, r + 1, r, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w - 1, h);
    cairo_close_path(cr);
    const Rgba base = on ? rgb(0x2f8fe0) : rgb(0x1a3563);
    fillLinear(cr, 0, 0, 0, h, {{0, lighter(base, on ? 0.35 : 0.15)}, {1, darker(base, 0.25)}}, true);
    stroke(cr, 1.4, kInk, true);
    stroke(cr, 0.7, alpha(on ? kUiCyan : rgb(0x5f86c0), 0.8));
    if (on) {
        // The highlight runs from r to w - r, about the straight part of the top edge, so it does
        // not stick out over the round corners.
        cairo_move_to(cr, r, 2.5);
        cairo_line_to(cr, w - r, 2.5);
        stroke(cr, 1.2, alpha(kWhite, 0.8));
    }
}

// A highlighted row stays dark enough for the rows' teal dates to read on it: it is marked
// by a deeper blue, a luminous rim and a brighter gloss rather than a light fill.
void tableRow(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    const bool on = f.step == 1;
    // The glow goes down before the row's body, which then covers its inner part and leaves a halo
    // round the edge.
    if (on)
        glow(cr, 2.5, alpha(kUiCyan, 0.7), [&](cairo_t* g) {
            roundRect(g, 2, 2, w - 4, h - 4, 8);
            cairo_set_line_width(g, 2.4);
            cairo_stroke(g);
        });
    roundRect(cr, 1.5, 1.5, w - 3, h - 3, 8);
    if (on)
        fillLinear(cr, 0, 0, 0, h, {{0, rgb(0x1f4a8c)}, {0.55, rgb(0x16356a)}, {1, rgb(0x0e2248)}}, true);
    else
        fillLinear(cr, 0, 0, 0, h, {{0, rgb(0x1c3258)}, {1, rgb(0x111f3a)}}, true);
    stroke(cr, 1.2, kInk, true);
    // A highlighted rim is 1.3 wide and nearly opaque, so it hides the 1.2 ink line beneath it. On
    // a plain row the 0.7 rim leaves 0.25 units of ink on either side.
    stroke(cr, on ? 1.3 : 0.7, alpha(on ? kUiCyan : rgb(0x4a6a9c), on ? 0.95 : 0.8));
    roundRect(cr, 4, 3, w - 8, h * 0.35, 6);
    fillColor(cr, alpha(kWhite, on ? 0.14 : 0.06));
}

// Step 1 adds the tick; other steps leave the box empty. Both dimensions are taken from the width,
// so the frame should be square.
void checkBox(cairo_t* cr, const FrameSpec& f) {
    const double s = f.width;
    roundRect(cr, 2, 2, s - 4, s - 4, 5);
    fillLinear(cr, 0, 0, 0, s, {{0, rgb(0x0a1428)}, {1, rgb(0x1a2e52)}}, true);
    stroke(cr, 1.4, kInk, true);
    stroke(cr, 0.8, alpha(kUiCyan, 0.8));
    if (f.step == 1) {
        // The tick mixes fixed margins with the box's middle. For s = 28 it goes from (6.5, 14)
        // down to (13, 21) and up to (23, 6).
        cairo_move_to(cr, 6.5, s / 2);
        cairo_line_to(cr, s / 2 - 1, s - 7);
        cairo_line_to(cr, s - 5, 6);
        stroke(cr, 5, kInk, true);
        stroke(cr, 3, kUiGreen);
    }
}

// The ink rim is a full disc with a gold one a unit smaller on top, not a stroke, so the coin
// stays within r and callers can place it by its radius. The ring and star scale with r, while
// line widths stay fixed.
void coinIcon(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillColor(cr, kInk);
    circle(cr, cx, cy, r - 1);
    fillLinear(cr, cx - r, cy - r, cx + r, cy + r, {{0, rgb(0xfff3b0)}, {0.45, kGold}, {1, kGoldDeep}});
    circle(cr, cx, cy, r * 0.7);
    stroke(cr, 0.7, alpha(kGoldDeep, 0.9));
    star(cr, cx, cy, r * 0.5, r * 0.22, 5);
    fillColor(cr, rgb(0xfff8d8), true);
    stroke(cr, 0.4, alpha(kGoldDeep, 0.8));
}

void gemIcon(cairo_t* cr, double cx, double cy, double r) {
    // The outline reaches r to the sides and below but just 0.7 r above: with r = 10 it spans 7
    // units up and 10 down, so the gem hangs low about (cx, cy).
    const std::vector<std::pair<double, double>> outline = {{cx - r * 0.55, cy - r * 0.7},
                                                            {cx + r * 0.55, cy - r * 0.7},
                                                            {cx + r, cy - r * 0.2},
                                                            {cx, cy + r},
                                                            {cx - r, cy - r * 0.2}};
    polygon(cr, outline);
    fillLinear(cr, cx - r, cy - r, cx + r, cy + r,
               {{0, rgb(0xd8fbff)}, {0.4, rgb(0x4fd8ff)}, {1, rgb(0x1a5fb0)}}, true);
    stroke(cr, 1.0, kInk);
    // The facet edges are gathered into one path and stroked once. Stroked one by one, these
    // translucent lines would darken where they meet.
    cairo_move_to(cr, cx - r, cy - r * 0.2);
    cairo_line_to(cr, cx + r, cy - r * 0.2);
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.2);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.2);
    cairo_move_to(cr, cx - r * 0.55, cy - r * 0.7);
    cairo_line_to(cr, cx - r * 0.3, cy - r * 0.2);
    cairo_move_to(cr, cx + r * 0.55, cy - r * 0.7);
    cairo_line_to(cr, cx + r * 0.3, cy - r * 0.2);
    stroke(cr, 0.5, alpha(rgb(0x0d3a70), 0.8));
    polygon(cr,
            {{cx - r * 0.5, cy - r * 0.6}, {cx - r * 0.15, cy - r * 0.6}, {cx - r * 0.35, cy - r * 0.25}});
    fillColor(cr, alpha(kWhite, 0.8));
}

// Variant 0 is the coin, anything else the gem. In a 24-unit frame the coin spans 1 to 23, and the
// gem, centred at 12.5 with radius 10.5, has its lower tip at 23 as well.
void currency(cairo_t* cr, const FrameSpec& f) {
    const double c = f.width / 2;
    if (f.variant == 0)
        coinIcon(cr, c, c, c - 1);
    else
        gemIcon(cr, c, c + 0.5, c - 1.5);
}

// The plate starts at x = 10 and the icon is painted last, over its left end. With its centre at
// 12 and radius 11 the coin ends at 23, which is why the gloss starts at 24. Moving the icon means
// moving the gloss too.
void counterPlate(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    roundRect(cr, 10, 3, w - 12, h - 6, (h - 6) / 2);
    fillLinear(cr, 0, 3, 0, h - 3, {{0, rgb(0x4f86c8)}, {0.5, rgb(0x2f5f9a)}, {1, rgb(0x1d3d6a)}}, true);
    stroke(cr, 1.3, kInk, true);
    stroke(cr, 0.6, alpha(lighter(kUiBlue, 0.5), 0.8));
    roundRect(cr, 24, 5, w - 30, (h - 10) * 0.4, 3);
    fillColor(cr, alpha(kWhite, 0.15));
    if (f.variant == 0)
        coinIcon(cr, 12, h / 2, 11);
    else
        gemIcon(cr, 12, h / 2 + 0.5, 10.5);
}

// The button is drawn raised whatever the step. Variant 0 pairs green with the coin, any other
// variant violet with the gem, so face and icon must be chosen by the same test.
void priceButton(cairo_t* cr, const FrameSpec& f) {
    glossy(cr, f.width, f.height, 9, f.variant == 0 ? kUiGreen : rgb(0x6a5ae8), false);
    if (f.variant == 0)
        coinIcon(cr, 13, f.height / 2 - 0.5, 8.5);
    else
        gemIcon(cr, 14, f.height / 2, 8.5);
}

void topBar(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    cairo_rectangle(cr, 0, 0, w, h - 3);
    fillLinear(cr, 0, 0, 0, h, {{0, rgb(0x0a1428, 0.92)}, {1, rgb(0x17305a, 0.92)}});
    // The points run left to right along the strip's upper edge and back along its lower one, two
    // units below. Slopes are set by fractions of the width: for w = 500 the strip steps down from
    // 150 to 170 and up again from 330 to 350.
    polygon(cr, {{0, h - 5},
                 {w * 0.3, h - 5},
                 {w * 0.34, h - 1},
                 {w * 0.66, h - 1},
                 {w * 0.7, h - 5},
                 {w, h - 5},
                 {w, h - 3},
                 {w * 0.7, h - 3},
                 {w * 0.66, h + 1},
                 {w * 0.34, h + 1},
                 {w * 0.3, h - 3},
                 {0, h - 3}});
    fillColor(cr, alpha(kUiCyan, 0.8));
    // The glow spans 0.34 w to 0.66 w, exactly the lowered middle of the strip. Keep these
    // fractions in step with the polygon above.
    glow(cr, 2, alpha(kUiCyan, 0.5), [&](cairo_t* g) {
        cairo_rectangle(g, w * 0.34, h - 2, w * 0.32, 2);
        cairo_fill(g);
    });
}

void placeDisc(cairo_t* cr, const FrameSpec& f) {
    const double c = f.width / 2;
    circle(cr, c, c, c - 1.5);
    // The gradient's focus lies up and left of the centre, so the light falls off unevenly and the
    // flat disc looks domed.
    fillRadialFocus(cr, c - 4, c - 5, c, c, c, {{0, rgb(0x6fa8ff)}, {0.6, rgb(0x2a5aa8)}, {1, rgb(0x15305f)}},
                    true);
    stroke(cr, 1.4, kInk, true);
    stroke(cr, 0.7, alpha(kWhite, 0.6));
    circle(cr, c, c, c - 5);
    stroke(cr, 0.6, alpha(kUiCyan, 0.6));
}

// Step 0 is the live cyan arrow and any other step the grey one. The last point of the polygon
// pulls the back edge in to c + 1.5, which makes a notched chevron of it.
void goArrow(cairo_t* cr, const FrameSpec& f) {
    const double c = f.width / 2;
    const Rgba color = f.step == 0 ? kUiCyan : rgb(0x6a7488);
    polygon(
        cr,
        {{c - 5, c - 7.5}, {c + 1, c - 7.5}, {c + 7.5, c}, {c + 1, c + 7.5}, {c - 5, c + 7.5}, {c + 1.5, c}});
    fillLinear(cr, 0, c - 7, 0, c + 7, {{0, lighter(color, 0.4)}, {1, darker(color, 0.3)}}, true);
    stroke(cr, 1.1, kInk);
}

void arrowButton(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height, cx = w / 2, cy = h / 2;
    roundRect(cr, 2, 2, w - 4, h - 4, 9);
    fillLinear(cr, 0, 0, 0, h, {{0, rgb(0x2a5a98, 0.85)}, {1, rgb(0x10234a, 0.85)}}, true);
    stroke(cr, 1.4, kInk, true);
    stroke(cr, 0.7, alpha(kUiCyan, 0.8));
    // Step 0 points left and any other step right. Multiplying the x offsets by s mirrors a single
    // set of points: the tip is at cx - 6 or cx + 6.
    const double s = f.step == 0 ? -1 : 1;
    polygon(cr, {{cx - s * 4, cy - 10},
                 {cx + s * 6, cy},
                 {cx - s * 4, cy + 10},
                 {cx - s * 4, cy + 5},
                 {cx + s * 1, cy},
                 {cx - s * 4, cy - 5}});
    fillColor(cr, kWhite, true);
    stroke(cr, 1.0, kInk);
}

// Drawn on a 48 x 56 grid and scaled to the frame: the craft screen's large lock and the
// level list's small one are the same picture.
void padLock(cairo_t* cr, const FrameSpec& f) {
    const double w = 48, h = 56, cx = w / 2;
    cairo_save(cr);
    // Line widths are scaled along with the shapes, so a 24 x 28 frame gets the whole picture at
    // half size. A frame that is not in the ratio 6 to 7 stretches it.
    cairo_scale(cr, f.width / w, f.height / h);
    cairo_new_sub_path(cr);
    // With y pointing down, pi to 2 pi is the upper half of the circle: the bow of the shackle,
    // ending at y = 22 on both sides.
    cairo_arc(cr, cx, 22, 12, M_PI, 2 * M_PI);
    stroke(cr, 8.5, kInk, true);
    stroke(cr, 5.5, rgb(0xb8c4d8), true);
    stroke(cr, 1.5, alpha(kWhite, 0.7));
    // The legs continue from the ends of the bow to y = 27. The body starts at 25 and is painted
    // afterwards, so it hides the cut ends.
    cairo_move_to(cr, cx - 12, 22);
    cairo_line_to(cr, cx - 12, 27);
    cairo_move_to(cr, cx + 12, 22);
    cairo_line_to(cr, cx + 12, 27);
    stroke(cr, 8.5, kInk, true);
    stroke(cr, 5.5, rgb(0xb8c4d8));
    roundRect(cr, 5, 25, w - 10, h - 28, 6);
    fillLinear(cr, 5, 25, w - 5, h - 3, {{0, rgb(0xfff0a0)}, {0.45, kGold}, {1, kGoldDeep}}, true);
    stroke(cr, 1.6, kInk);
    circle(cr, cx, 37, 4);
    fillColor(cr, rgb(0x2a1a08));
    // The slot starts at y = 39 while the round hole reaches 41. The overlap in one opaque colour
    // makes them read as a single keyhole.
    polygon(cr, {{cx - 2, 39}, {cx + 2, 39}, {cx + 3, 47}, {cx - 3, 47}});
    fillColor(cr, rgb(0x2a1a08));
    roundRect(cr, 8, 27.5, w - 16, 5, 2.5);
    fillColor(cr, alpha(kWhite, 0.35));
    cairo_restore(cr);
}

void menuIcon(cairo_t* cr, const FrameSpec& f) {
    const double s = f.width, c = s / 2;
    // The colour test and the symbol branches below split the variants alike: 0, 1 and everything
    // else. A new icon needs a case in both.
    const Rgba base = f.variant == 0 ? kUiOrange : (f.variant == 1 ? kUiBlue : kUiGreen);
    // A dark disc set lower than the face gives a two-unit lip at the bottom, as on the raised
    // buttons: it ends at s - 0.5 and the face at s - 2.5.
    circle(cr, c, c + 1, c - 1.5);
    fillColor(cr, darker(base, 0.65));
    circle(cr, c, c - 0.5, c - 2);
    fillLinear(cr, 0, 0, 0, s, {{0, lighter(base, 0.35)}, {0.5, base}, {1, darker(base, 0.35)}}, true);
    stroke(cr, 1.5, kInk);
    // The gloss is a plain rectangle cut to the disc by the clip. A cairo clip can only be
    // narrowed until the state is restored, so the restore must come before the symbol is drawn.
    cairo_save(cr);
    circle(cr, c, c - 0.5, c - 3.5);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, s, c - 2);
    fillLinear(cr, 0, 2, 0, c, {{0, alpha(kWhite, 0.4)}, {1, alpha(kWhite, 0.05)}});
    cairo_restore(cr);
    if (f.variant == 0) {  // rate: a star
        star(cr, c, c, 13, 5.6, 5);
        fillColor(cr, kWhite, true);
        stroke(cr, 1.2, kInk);
    } else if (f.variant == 1) {  // records: a trophy
        // Cup, stem and foot collect in one path and share a single fill and outline.
        cairo_move_to(cr, c - 9, c - 11);
        cairo_line_to(cr, c + 9, c - 11);
        cairo_curve_to(cr, c + 9, c - 1, c + 5, c + 3, c, c + 3);
        cairo_curve_to(cr, c - 5, c + 3, c - 9, c - 1, c - 9, c - 11);
        cairo_close_path(cr);
        roundRect(cr, c - 2, c + 2, 4, 5, 1);
        roundRect(cr, c - 7, c + 7, 14, 4, 1.5);
        fillColor(cr, kWhite, true);
        stroke(cr, 1.2, kInk);
        for (int sx : {-1, 1}) {
            cairo_new_sub_path(cr);
            // The left handle sweeps from 90 to 270 degrees and the right one from -90 to 90, so
            // both bulge away from the cup.
            cairo_arc(cr, c + sx * 9.5, c - 7, 3.5, sx < 0 ? M_PI * 0.5 : -M_PI * 0.5,
                      sx < 0 ? M_PI * 1.5 : M_PI * 0.5);
            stroke(cr, 3.6, kInk, true);
            stroke(cr, 1.8, kWhite);
        }
    } else {  // more games: a game pad
        roundRect(cr, c - 14, c - 7, 28, 15, 7);
        fillColor(cr, kWhite, true);
        stroke(cr, 1.2, kInk);
        // A 7 x 3 bar and a 3 x 7 bar share the centre (c - 6.5, c) and form the direction cross.
        cairo_rectangle(cr, c - 10, c - 1.5, 7, 3);
        cairo_rectangle(cr, c - 8, c - 3.5, 3, 7);
        fillColor(cr, darker(base, 0.4));
        circle(cr, c + 6, c - 2, 1.8);
        circle(cr, c + 9.5, c + 1.5, 1.8);
        fillColor(cr, darker(base, 0.4));
    }
}

// Step 1 is the empty slot, shown in grey with a fainter rim and gloss. The width serves for both
// dimensions.
void storeTile(cairo_t* cr, const FrameSpec& f) {
    const double s = f.width;
    const bool empty = f.step == 1;
    roundRect(cr, 1.5, 1.5, s - 3, s - 3, 8);
    if (empty)
        fillLinear(cr, 0, 0, 0, s, {{0, rgb(0x3a3f4c)}, {1, rgb(0x1f222a)}}, true);
    else
        fillLinear(cr, 0, 0, 0, s, {{0, rgb(0x2f6fc0)}, {1, rgb(0x123466)}}, true);
    stroke(cr, 1.4, kInk, true);
    stroke(cr, 0.8, empty ? alpha(rgb(0x8a90a0), 0.7) : alpha(kUiCyan, 0.85));
    roundRect(cr, 4, 3.5, s - 8, s * 0.35, 6);
    fillColor(cr, alpha(kWhite, empty ? 0.06 : 0.16));
}

void storeTool(cairo_t* cr, const FrameSpec& f) {
    // The order of this table gives the variants their meaning. The table for the store packs
    // repeats it, so change both together or a tool and its crate will show different emblems.
    static const Emblem emblems[5] = {Emblem::Heart, Emblem::Bomb, Emblem::Shield, Emblem::Magnet,
                                      Emblem::Boost};
    const double c = f.width / 2;
    // The remainder wraps larger variants round to the start: 7 gives entry 2, the shield. The
    // emblem's size is fixed at 27 and does not follow the frame.
    paintEmblem(cr, emblems[f.variant % 5], c, c, 27);
}

// Store packs: a crate (or gift, or chest) with the tool on its front.
void crate(cairo_t* cr, double s, Rgba wood) {
    // The front starts at y = 9, where the lid's lower edge lies, and leaves the space above it
    // for the lid.
    roundRect(cr, 2.5, 9, s - 5, s - 11.5, 3);
    fillLinear(cr, 0, 9, 0, s - 2, {{0, lighter(wood, 0.25)}, {1, darker(wood, 0.4)}}, true);
    stroke(cr, 1.3, kInk);
    polygon(cr, {{2.5, 9}, {7, 4}, {s - 7, 4}, {s - 2.5, 9}});
    fillColor(cr, lighter(wood, 0.35), true);
    stroke(cr, 1.1, kInk);
    for (double x : {6.0, s - 6.0}) {
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x, s - 3);
        stroke(cr, 1.2, alpha(darker(wood, 0.5), 0.9));
    }
}

void storePack(cairo_t* cr, const FrameSpec& f) {
    const double s = f.width, c = s / 2;
    static const Emblem emblems[5] = {Emblem::Heart, Emblem::Bomb, Emblem::Shield, Emblem::Magnet,
                                      Emblem::Boost};
    // Variants 0 to 4 index the table directly. The crate's front is centred 3.25 units below the
    // middle of the frame, hence the emblem's shift of 4.
    if (f.variant < 5) {
        crate(cr, s, rgb(0x9a6a3a));
        paintEmblem(cr, emblems[f.variant], c, c + 4, 17);
        return;
    }
    if (f.variant == 5) {  // combo: a gift box
        roundRect(cr, 4, 12, s - 8, s - 14, 2.5);
        fillLinear(cr, 0, 12, 0, s, {{0, rgb(0x5fd0ff)}, {1, rgb(0x1a6ab8)}}, true);
        stroke(cr, 1.3, kInk);
        roundRect(cr, 2.5, 8, s - 5, 6, 2);
        fillLinear(cr, 0, 8, 0, 14, {{0, rgb(0x8fe4ff)}, {1, rgb(0x2f8ad0)}}, true);
        stroke(cr, 1.2, kInk);
        // The ribbon starts at the lid's top and ends at s - 2, level with the bottom of the box.
        // It follows both parts so that it crosses them without a break.
        cairo_rectangle(cr, c - 2.5, 8, 5, s - 10);
        fillColor(cr, rgb(0xff4a6a), true);
        stroke(cr, 0.8, kInk);
        for (int sx : {-1, 1}) {
            // The scale turns a circle of radius 3 into a loop 9 wide and 6 high. Restoring before
            // the fill and stroke keeps the shape, since cairo stores path points already
            // transformed, and gives the outline an even width.
            cairo_save(cr);
            cairo_translate(cr, c + sx * 5, 6);
            cairo_scale(cr, 1.5, 1);
            circle(cr, 0, 0, 3);
            cairo_restore(cr);
            fillColor(cr, rgb(0xff4a6a), true);
            stroke(cr, 0.9, kInk);
        }
        return;
    }
    // mega: a treasure chest spilling coins
    roundRect(cr, 3, 14, s - 6, s - 16, 2.5);
    fillLinear(cr, 0, 14, 0, s, {{0, rgb(0xb06a2a)}, {1, rgb(0x5a3012)}}, true);
    stroke(cr, 1.3, kInk);
    cairo_move_to(cr, 3, 15);
    // The control points lie at y = 5 but the curve does not reach them: its top is at 15 - 0.75 *
    // 10 = 7.5.
    cairo_curve_to(cr, 3, 5, s - 3, 5, s - 3, 15);
    cairo_close_path(cr);
    fillLinear(cr, 0, 6, 0, 15, {{0, rgb(0xd08a3a)}, {1, rgb(0x8a4a1a)}}, true);
    stroke(cr, 1.2, kInk);
    // The gold band covers y = 14 to 17 and hides the seam where the lid meets the body.
    cairo_rectangle(cr, 3, 14, s - 6, 3);
    fillColor(cr, kGold, true);
    stroke(cr, 0.8, kInk);
    roundRect(cr, c - 3, 15, 6, 7, 1.5);
    fillColor(cr, kGold, true);
    stroke(cr, 0.8, kInk);
    for (int i = 0; i < 3; ++i) {
        // Coin centres fall at x = 8, 16 and 24, the middle one two units higher. These are fixed
        // units, centred in a frame 32 wide.
        circle(cr, 8 + i * 8, 12 - (i % 2) * 2, 3);
        fillColor(cr, rgb(0xffe070), true);
        stroke(cr, 0.7, kInk);
    }
}

void offerButton(cairo_t* cr, const FrameSpec& f) {
    glossy(cr, f.width, f.height, 12, rgb(0xe23a3a), false);
}

// The menu backdrop: deep space with a nebula, stars and a ringed planet. It lies behind
// panels and buttons, so it stays dark.
void menuBackground(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    cairo_rectangle(cr, 0, 0, w, h);
    fillLinear(cr, 0, 0, 0, h, {{0, rgb(0x060a1c)}, {0.5, rgb(0x0b1230)}, {1, rgb(0x130d2c)}});
    // nebula, a pixel field of two coloured noises
    cairo_surface_t* target = cairo_get_target(cr);
    // The noise is computed in pixels of the target surface, not in frame units, and at half size,
    // which takes a quarter of the work. The target has to be an image surface, as cairo reports a
    // size of 0 for other kinds.
    const int pw = cairo_image_surface_get_width(target), ph = cairo_image_surface_get_height(target);
    cairo_surface_t* neb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw / 2, ph / 2);
    uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(neb));
    // Cairo gives the stride in bytes and may pad rows, so it is divided by four to step through
    // 32-bit pixels and used in place of the width.
    const int stride = cairo_image_surface_get_stride(neb) / 4;
    for (int y = 0; y < ph / 2; ++y)
        for (int x = 0; x < pw / 2; ++x) {
            const double nx = x / 90.0, ny = y / 90.0;
            // The powers raise contrast: a noise value of 0.5 becomes about 0.35 and 0.8 about
            // 0.98, leaving dark gaps between clouds. Fractional exponents need noise that is not
            // negative, or std::pow returns NaN.
            const double a = std::pow(fbm(nx, ny, 0, 0, 5, 11), 2.2) * 1.6;
            const double b = std::pow(fbm(nx + 7, ny + 3, 0, 0, 5, 23), 2.5) * 1.4;
            // A soft horizontal band holds the nebula. Its centre waves by 0.15 about 0.42 of the
            // height, and at a distance of 0.22 the strength has dropped to 1/e, about 0.37.
            const double band =
                std::exp(-std::pow((y / (ph / 2.0) - 0.42 - 0.15 * std::sin(x / 60.0)) / 0.22, 2));
            const double ra = std::min(1.0, a * band), rb = std::min(1.0, b * band);
            const double al = std::min(0.75, ra * 0.55 + rb * 0.45);
            const double r = (ra * 0.55 + rb * 0.15), g = (ra * 0.2 + rb * 0.5), bl = (ra * 0.75 + rb * 0.65);
            // The floor avoids dividing by zero where both noises vanish.
            const double norm = std::max(1e-6, ra * 0.55 + rb * 0.45);
            // ARGB32 holds premultiplied colour, so no channel may exceed alpha. With ra = 1 and
            // rb = 0 alpha is 0.55, red 0.55 and green 0.2, while blue would be 0.75 and is
            // clamped to 0.55.
            auto ch = [&](double v) {
                return static_cast<uint32_t>(std::clamp(v / norm * al, 0.0, al) * 255);
            };
            px[y * stride + x] =
                (static_cast<uint32_t>(al * 255) << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(bl);
        }
    // Cairo must be told that the pixels were written directly before the surface is used as a
    // source.
    cairo_surface_mark_dirty(neb);
    cairo_save(cr);
    // Dropping the current transform and scaling by two maps one noise pixel to 2 x 2 target
    // pixels from the target's origin. The picture therefore needs a surface of its own.
    cairo_identity_matrix(cr);
    cairo_scale(cr, 2, 2);
    cairo_set_source_surface(cr, neb, 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the source. It
    // smooths the doubled pixels.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(neb);
    // stars
    Rng rng(hashName("menu stars"));
    // The generator starts from a fixed name, so the sky is the same on every run. Adding,
    // dropping or reordering a draw in this loop changes the stars that follow.
    for (int i = 0; i < 420; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h), m = rng.uniform();
        const double r = m < 0.85 ? rng.range(0.25, 0.6) : rng.range(0.7, 1.3);
        const Rgba tint = mix(rgb(0xbfd8ff), rgb(0xfff0d8), rng.uniform());
        // Stars above 0.9 get a halo four times their radius, painted first so that the star stays
        // crisp on top.
        if (r > 0.9) blob(cr, x, y, r * 4, {{0, alpha(tint, 0.35)}, {1, alpha(tint, 0)}});
        circle(cr, x, y, r);
        fillColor(cr, alpha(tint, rng.range(0.35, 0.9)));
    }
    // a ringed planet low on the right
    const double px0 = w * 0.82, py0 = h * 0.74, pr = 64;
    // The halo's radius is 96 and its fade starts at 0.6 of that, 57.6, just inside the planet's
    // edge at 64. The planet painted next hides the inner part.
    blob(cr, px0, py0, pr * 1.5, {{0.6, alpha(rgb(0x3a6aff), 0.18)}, {1, alpha(rgb(0x3a6aff), 0)}});
    circle(cr, px0, py0, pr);
    fillRadialFocus(cr, px0 - pr * 0.45, py0 - pr * 0.4, px0, py0, pr,
                    {{0, rgb(0x6a7ad8)}, {0.5, rgb(0x2e3a88)}, {0.85, rgb(0x141a48)}, {1, rgb(0x0a0e2a)}});
    // The cloud bands run the planet's full width and would spill past its round edge without this
    // clip.
    cairo_save(cr);
    circle(cr, px0, py0, pr);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, px0 - pr, py0 - pr * 0.6 + i * 22);
        cairo_curve_to(cr, px0 - pr * 0.3, py0 - pr * 0.7 + i * 22, px0 + pr * 0.3, py0 - pr * 0.5 + i * 22,
                       px0 + pr, py0 - pr * 0.65 + i * 22);
        stroke(cr, 6, alpha(rgb(0x8a9aff), 0.08));
    }
    cairo_restore(cr);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        // The calls apply to the ring in reverse: the circle of radius 99.2 is flattened to 0.22
        // of its height, then tilted by about 20 degrees, then moved to the planet. The state is
        // restored before the stroke, so the line is 5 wide all round and not squashed too.
        cairo_translate(cr, px0, py0);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1, 0.22);
        if (pass == 0) {  // back half of the ring, then the planet covers it... drawn as one arc each
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, pr * 1.55, M_PI, 2 * M_PI);
        } else {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, pr * 1.55, 0, M_PI);
        }
        cairo_restore(cr);
        // Opacity alone separates the far half of the ring from the near one.
        stroke(cr, 5, alpha(rgb(0xb8c4ff), pass == 0 ? 0.18 : 0.4));
    }
}

// The horizon under the title screen: the curve of a world with a glowing rim and city lights.
void menuHorizon(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    // The circle's top is at h - 90 whatever the height. With w = 480 the curve has dropped about
    // 42 units at the sides, to roughly h - 48.
    const double R = 700, cx = w / 2, cy = h + R - 90;
    // The glow precedes the disc, which covers its inner half and leaves light above the horizon.
    glow(cr, 16, alpha(rgb(0x3fc8ff), 0.75), [&](cairo_t* g) {
        circle(g, cx, cy, R);
        cairo_set_line_width(g, 10);
        cairo_stroke(g);
    });
    circle(cr, cx, cy, R);
    fillLinear(cr, 0, h - 90, 0, h, {{0, rgb(0x1a3a6a)}, {0.15, rgb(0x0f2244)}, {1, rgb(0x050a18)}}, true);
    stroke(cr, 1.6, alpha(rgb(0xb8f0ff), 0.9));
    // Lights are scattered over a plain rectangle, and the clip removes those that land in the sky
    // where the curve falls away at the sides.
    cairo_save(cr);
    circle(cr, cx, cy, R);
    cairo_clip(cr);
    Rng rng(hashName("horizon lights"));
    for (int i = 0; i < 260; ++i) {
        const double x = rng.range(0, w), y = rng.range(h - 80, h);
        // Two sine waves of different length multiply into uneven patches. Where the product is
        // below 0.1 most tries are skipped, so the lights gather into towns and 260 is the number
        // of tries, not of lights.
        const double clusterBias = std::sin(x / 37.0) * std::sin(x / 11.0);
        // The second draw is taken just in sparse places, because && stops early. Changing the
        // test therefore moves later lights as well.
        if (clusterBias < 0.1 && rng.uniform() < 0.7) continue;
        circle(cr, x, y, rng.range(0.3, 0.8));
        fillColor(cr, alpha(rgb(0xffd68a), rng.range(0.3, 0.85)));
    }
    cairo_restore(cr);
}

}  // namespace

// The art kind selects the painter, which reads variant and step in its own way. A kind that is
// not listed leaves the context untouched, so a new kind of menu art needs a case here.
void drawUi(cairo_t* cr, const FrameSpec& f) {
    switch (f.art) {
        case Art::Panel:
            return panel(cr, f);
        case Art::AlertBox:
            return alertBox(cr, f);
        case Art::Button:
            return button(cr, f);
        case Art::ButtonGlyph:
            return glyph(cr, f);
        case Art::Tab:
            return tab(cr, f);
        case Art::TableRow:
            return tableRow(cr, f);
        case Art::CheckBox:
            return checkBox(cr, f);
        case Art::Currency:
            return currency(cr, f);
        case Art::CounterPlate:
            return counterPlate(cr, f);
        case Art::PriceButton:
            return priceButton(cr, f);
        case Art::TopBar:
            return topBar(cr, f);
        case Art::PlaceDisc:
            return placeDisc(cr, f);
        case Art::GoArrow:
            return goArrow(cr, f);
        case Art::ArrowButton:
            return arrowButton(cr, f);
        case Art::PadLock:
            return padLock(cr, f);
        case Art::MenuIcon:
            return menuIcon(cr, f);
        case Art::StoreTile:
            return storeTile(cr, f);
        case Art::StoreTool:
            return storeTool(cr, f);
        case Art::StorePack:
            return storePack(cr, f);
        case Art::OfferButton:
            return offerButton(cr, f);
        case Art::MenuBackground:
            return menuBackground(cr, f);
        case Art::MenuHorizon:
            return menuHorizon(cr, f);
        default:
            return;
    }
}

}  // namespace artgen
