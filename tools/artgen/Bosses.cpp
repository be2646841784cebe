// The five bosses. Each body is laid out on its hit rectangles and gun points (the boss's
// position is the frame centre; a gun offset (dx, dy) with y up lands at (w/2 + dx, h/2 - dy)
// in the picture), so shots leave from visible barrels and hits land on armour. The two body
// frames alternate engine plumes and lamps; boss five's gun turret is its own frame.
#include <cmath>

#include "tools/artgen/Armor.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

using namespace palette;
using namespace tones;

const Tone kObsidian{rgb(0x77708f), rgb(0x2f2b47), rgb(0x0e0c1a), rgb(0xffc23a)};
const Tone kSteelBlue{rgb(0x8aa6c9), rgb(0x3b5577), rgb(0x142033), rgb(0xff8a2a)};

// A hanging cannon: a housing with a barrel ending at the muzzle point (mx, my).
void cannon(cairo_t* cr, double mx, double my, double length, double width, const Tone& t, Rgba muzzle) {
    // The housing fills the top 55 percent of the length and the barrel the lower 55, so they
    // overlap and no gap shows. For length 12 and my = 58 the housing spans 46 to 52.6 and the
    // barrel 51.4 to 58. The barrel's end is tied to my, so a longer cannon grows upward and the
    // muzzle stays put.
    const double top = my - length;
    roundRect(cr, mx - width / 2, top, width, length * 0.55, width * 0.3);
    fillLinear(cr, mx - width / 2, top, mx + width / 2, top + length * 0.55,
               {{0, t.light}, {0.5, t.base}, {1, t.dark}}, true);
    stroke(cr, 0.8, kInk);
    roundRect(cr, mx - width * 0.22, top + length * 0.45, width * 0.44, length * 0.55, width * 0.15);
    fillLinear(cr, mx - width * 0.22, 0, mx + width * 0.22, 0,
               {{0, rgb(0x9aa0b0)}, {0.5, rgb(0x4a4f60)}, {1, rgb(0x22242e)}}, true);
    stroke(cr, 0.6, kInk);
    blob(cr, mx, my - 0.5, width * 0.45,
         {{0, alpha(kWhite, 0.9)}, {0.4, alpha(muzzle, 0.8)}, {1, alpha(muzzle, 0)}});
}

void lampRow(cairo_t* cr, double x0, double y0, double x1, double y1, int count, Rgba color, int step) {
    for (int i = 0; i < count; ++i) {
        // A single lamp goes to the middle of the line, which also avoids dividing by zero.
        // Otherwise the first and last lamps sit on the end points.
        const double t = count == 1 ? 0.5 : i / double(count - 1);
        // Neighbours alternate between bright and dim, and raising step by one swaps them. With
        // step 1 lamp 0 is bright, with step 2 it is dim, so the two frames seem to blink.
        lamp(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 1.1, color, (i + step) % 2 ? 1.0 : 0.3);
    }
}

// Boss one: a crimson manta, a broad wing with gun pods at its tips and a long central hull.
void bossOne(cairo_t* cr, double w, int step) {
    // a is the centre line; x positions are offsets from it. Parts are painted from back to front:
    // plumes, outer nacelles, halo, wing, pods, hull, then details. A detail moved earlier would
    // vanish under the plates that follow.
    const double a = w / 2;
    const Tone& t = kCrimson;
    const double plume = step == 2 ? 13 : 9;
    for (double x : {-22.0, 0.0, 22.0})
        thruster(cr, a + x, 11, plume + (x == 0 ? 3 : 0), 6);
    for (double x : {-22.0, 22.0})
        nacelle(cr, a + x, 11, 10, 14, t);
    // Outlines list one half as distance from the centre and y from the top of the frame;
    // mirroredPart supplies the other side. Parts are kept as callables because halo and plate
    // both draw them.
    auto wing = mirroredPart(a, {{10, 18}, {52, 22}, {57, 31}, {50, 44}, {14, 47}}, false);
    auto hull = mirroredPart(a, {{0, 6}, {12, 11}, {17, 30}, {15, 52}, {10, 74}, {5, 88}, {0, 94}}, true);
    // The pods are not mirrored: they cover -54 to -43 and 44 to 55, which puts them around the
    // muzzles at -48 and 50. Making them symmetric would move one of them away from its gun.
    auto pods = [=](cairo_t* g) {
        roundRect(g, a - 54, 26, 11, 32, 4);
        roundRect(g, a + 44, 26, 11, 32, 4);
    };
    // One halo for all parts together, before their plates, so no part's halo falls across a
    // neighbour.
    halo(cr, {wing, pods, hull}, 3.2);
    plate(cr, wing, t, a - 57, 18, a + 57, 47, 1.0);
    for (int s : {-1, 1}) {
        // A panel is given by its left edge, so the left one starts at -46, which is minus (18 +
        // 28), to mirror the one from 18 to 46. Changing a width means moving the left start too.
        // The other bosses use the same pattern.
        insetPanel(cr, s < 0 ? a - 46 : a + 18, 27, 28, 12, 3, t);
        lampRow(cr, a + s * 22, 33, a + s * 42, 33, 4, t.lamp, step);
        vents(cr, s < 0 ? a - 16 : a + 12, 39, 5, 6, 3);
    }
    mirrorSeam(cr, a, 18, 25, 50, 27);
    mirrorSeam(cr, a, 18, 42, 46, 42);
    plate(cr, pods, t, a - 54, 26, a + 55, 58, 1.0);
    cannon(cr, a - 48, 58, 12, 8, t, kMagenta);
    cannon(cr, a + 50, 58, 12, 8, t, kMagenta);
    nacelle(cr, a, 7, 12, 12, t);
    plate(cr, hull, t, a - 17, 6, a + 17, 94, 1.0);
    mirrorSeam(cr, a, 8, 16, 11, 66);
    insetPanel(cr, a - 10, 46, 20, 24, 4, t);
    vents(cr, a - 7, 74, 14, 6, 3, true);
    // the top turret and the nose eye
    circle(cr, a + 2, 35, 8);
    fillRadialFocus(cr, a - 1, 32, a + 2, 35, 8, {{0, t.light}, {0.6, t.base}, {1, t.dark}}, true);
    stroke(cr, 0.9, kInk);
    eye(cr, a + 2, 35, 3.6, kMagenta, step == 2 ? 1.0 : 0.7);
    roundRect(cr, a - 6, 56, 12, 16, 4);
    fillColor(cr, t.dark, true);
    stroke(cr, 0.8, kInk);
    eye(cr, a, 80, 5, t.lamp, step == 2 ? 1.0 : 0.75);
    lampRow(cr, a - 3, 59, a - 3, 69, 3, kMagenta, step);
    lampRow(cr, a + 3, 59, a + 3, 69, 3, kMagenta, step + 1);
}

// Boss two: a walker-mothership; a broad body over two cannon legs, gun arms at its sides and
// a tower of engines behind.
void bossTwo(cairo_t* cr, double w, int step) {
    const double a = w / 2;
    const Tone& t = kPurple;
    const double plume = step == 2 ? 14 : 10;
    for (double x : {-30.0, -10.0, 10.0, 30.0})
        thruster(cr, a + x, 14, plume, 7);
    // The tower reaches down to 68 and the legs begin at 108, both inside the body's span of 56 to
    // 132. The body is painted after them and hides these joints, so a shortened part must still
    // reach under it.
    auto tower = mirroredPart(a, {{0, 16}, {36, 18}, {44, 40}, {40, 66}, {0, 68}}, false);
    auto bodyPart = mirroredPart(a, {{0, 56}, {46, 60}, {72, 74}, {74, 106}, {60, 126}, {0, 132}}, false);
    // Both legs go into one path as closed shapes, so halo and plate treat them as a single part.
    // Each narrows from 30 points at the top to 24 at the foot.
    auto legs = [=](cairo_t* g) {
        for (int s : {-1, 1}) {
            const double x = a + s * 32;
            cairo_move_to(g, x - 15, 108);
            cairo_line_to(g, x + 15, 108);
            cairo_line_to(g, x + 12, 168);
            cairo_line_to(g, x - 12, 168);
            cairo_close_path(g);
        }
    };
    auto arms = [=](cairo_t* g) {
        for (int s : {-1, 1})
            roundRect(g, a + s * 70 - 9, 92, 18, 36, 5);
    };
    halo(cr, {tower, legs, arms, bodyPart}, 3.4);
    plate(cr, tower, t, a - 44, 16, a + 44, 68, 1.0);
    for (double x : {-30.0, -10.0, 10.0, 30.0})
        nacelle(cr, a + x, 14, 11, 12, t);
    insetPanel(cr, a - 8, 30, 16, 28, 3, t);
    vents(cr, a - 5, 34, 10, 20, 4);
    for (int s : {-1, 1})
        insetPanel(cr, s < 0 ? a - 38 : a + 28, 30, 10, 30, 3, t);
    for (int s : {-1, 1}) {
        circle(cr, a + s * 18, 42, 6);
        fillColor(cr, t.dark, true);
        stroke(cr, 0.8, kInk);
        eye(cr, a + s * 18, 42, 2.8, kMagenta, step == 2 ? 1.0 : 0.7);
    }
    plate(cr, legs, t, a - 47, 108, a + 47, 168, 1.0);
    for (int s : {-1, 1}) {
        const double x = a + s * 32;
        seam(cr, x - 12, 126, x + 12, 126);
        seam(cr, x - 12, 146, x + 12, 146);
        // s > 0 adds 1 for the right leg, which makes its lamps bright when those of the left are
        // dim.
        lampRow(cr, x, 114, x, 140, 3, t.lamp, step + (s > 0));
    }
    // The muzzles are not symmetric: -36 and -20 on the left, 28 and 44 on the right, so each pair
    // is centred 4 points to the right of its leg. Evening them out would part the barrels from
    // the gun points. The housings start at 164 and 162, above the leg's end at 168, so they
    // overlap it.
    cannon(cr, a - 36, 180, 16, 9, t, kMagenta);
    cannon(cr, a - 20, 176, 14, 8, t, kMagenta);
    cannon(cr, a + 28, 176, 14, 8, t, kMagenta);
    cannon(cr, a + 44, 180, 16, 9, t, kMagenta);
    plate(cr, arms, t, a - 79, 92, a + 79, 128, 1.0);
    cannon(cr, a - 66, 135, 14, 9, t, kOrange);
    cannon(cr, a + 74, 135, 14, 9, t, kOrange);
    plate(cr, bodyPart, t, a - 74, 56, a + 74, 132, 1.2);
    insetPanel(cr, a - 28, 76, 56, 46, 8, t);
    for (int s : {-1, 1}) {
        insetPanel(cr, s < 0 ? a - 66 : a + 36, 76, 30, 16, 4, t);
        vents(cr, s < 0 ? a - 62 : a + 40, 98, 22, 14, 3);
        lampRow(cr, a + s * 46, 118, a + s * 60, 110, 3, t.lamp, step);
    }
    mirrorSeam(cr, a, 30, 62, 40, 72);
    // head turret and core
    circle(cr, a + 4, 62, 7.5);
    fillRadialFocus(cr, a + 1, 59, a + 4, 62, 7.5, {{0, t.light}, {1, t.dark}}, true);
    stroke(cr, 0.9, kInk);
    circle(cr, a, 98, 14);
    fillColor(cr, t.dark, true);
    stroke(cr, 1.0, kInk);
    eye(cr, a, 98, 9, rgb(0xff4f9a), step == 2 ? 1.0 : 0.7);
}

// Boss three: a sloped citadel with a main laser lens, twin top turrets and two launcher
// pylons at its lower corners.
void bossThree(cairo_t* cr, double w, int step) {
    const double a = w / 2;
    const Tone& t = kSteelBlue;
    const double plume = step == 2 ? 12 : 8.5;
    for (double x : {-40.0, 0.0, 40.0})
        thruster(cr, a + x, 20, plume, 7);
    auto shell = mirroredPart(a, {{0, 22}, {40, 26}, {64, 40}, {68, 70}, {58, 100}, {0, 106}}, false);
    auto pylons = [=](cairo_t* g) {
        for (int s : {-1, 1})
            roundRect(g, a + s * 70 - 7, 58, 14, 62, 4);
    };
    halo(cr, {pylons, shell}, 3.2);
    // Pylons go under the shell: their inner edge at 63 lies inside the shell's 68 at y = 70, so
    // they look attached.
    plate(cr, pylons, t, a - 77, 58, a + 77, 120, 1.0);
    for (int s : {-1, 1}) {
        const double x = a + s * 70;
        seam(cr, x - 7, 80, x + 7, 80);
        seam(cr, x - 7, 100, x + 7, 100);
        lampRow(cr, x, 66, x, 94, 3, t.lamp, step + (s > 0));
        roundRect(cr, x - 5, 112, 10, 8, 2);
        fillColor(cr, rgb(0x1b1f2b), true);
        stroke(cr, 0.6, kInk);
        blob(cr, x, 118, 4, {{0, alpha(kOrange, 0.8)}, {1, alpha(kOrange, 0)}});
    }
    plate(cr, shell, t, a - 68, 22, a + 68, 106, 1.2);
    for (double x : {-40.0, 0.0, 40.0})
        nacelle(cr, a + x, 20, 12, 10, t);
    for (int s : {-1, 1}) {
        insetPanel(cr, s < 0 ? a - 58 : a + 30, 66, 28, 26, 5, t);
        vents(cr, s < 0 ? a - 54 : a + 34, 70, 20, 18, 4);
    }
    insetPanel(cr, a - 24, 30, 48, 12, 4, t);
    mirrorSeam(cr, a, 44, 34, 52, 96);
    seam(cr, a - 64, 62, a + 64, 62);
    for (int s : {-1, 1}) {
        // twin top turrets
        const double x = a + (s < 0 ? -16 : 22);
        circle(cr, x, 50, 7);
        fillRadialFocus(cr, x - 2, 47, x, 50, 7, {{0, t.light}, {1, t.dark}}, true);
        stroke(cr, 0.8, kInk);
        roundRect(cr, x - 1.6, 50, 3.2, 8, 1);
        fillColor(cr, rgb(0x30364a), true);
        stroke(cr, 0.5, kInk);
        // under-body gun ports
        cannon(cr, a + s * 36, 101, 9, 8, t, kMagenta);
        lampRow(cr, a + s * 56, 44, a + s * 60, 88, 4, t.lamp, step);
    }
    // the main laser lens
    circle(cr, a, 86, 13);
    fillColor(cr, rgb(0x10131d), true);
    stroke(cr, 1.0, kInk);
    const double pulse = step == 2 ? 1.0 : 0.7;
    // The function receives the context to draw on, so the shape must go to g and not to cr. The
    // lens painted afterwards covers the bright middle and leaves the light around it.
    glow(
        cr, 6, alpha(kOrange, 0.8 * pulse),
        [&](cairo_t* g) {
            circle(g, a, 88, 8);
            cairo_fill(g);
        },
        true);
    circle(cr, a, 88, 9);
    fillRadialFocus(cr, a - 2, 85, a, 88, 9,
                    {{0, kWhite}, {0.3, rgb(0xffd27a)}, {0.8, kOrange}, {1, darker(kOrange, 0.5)}});
    circle(cr, a, 88, 11);
    stroke(cr, 1.2, alpha(t.light, 0.8));
}

// Boss four: a flying-wing bomber with four laser cannons under its wing.
void bossFour(cairo_t* cr, double w, int step) {
    const double a = w / 2;
    const Tone& t = kOlive;
    const double plume = step == 2 ? 12 : 8;
    for (double x : {-50.0, -25.0, 25.0, 50.0})
        thruster(cr, a + x, 27, plume, 6);
    auto wing = mirroredPart(a, {{0, 22}, {40, 26}, {98, 34}, {104, 44}, {92, 56}, {40, 60}, {0, 62}}, false);
    auto hull = mirroredPart(a, {{0, 50}, {30, 53}, {43, 63}, {40, 79}, {24, 89}, {0, 93}}, false);
    halo(cr, {wing, hull}, 3.2);
    // the four laser cannons hang below the wing
    cannon(cr, a - 75.5, 75.5, 26, 10, t, kMagenta);
    // The outer cannons start at 75.5 - 26 = 49.5 and the inner ones at 98 - 30 = 68. Both lie
    // under plates painted later, the wing and the hull, which hide the upper ends. Drawn after
    // those plates, the housings would lie on top of the armour.
    cannon(cr, a + 79.5, 75.5, 26, 10, t, kMagenta);
    cannon(cr, a - 37, 98, 30, 10, t, kMagenta);
    cannon(cr, a + 41, 98, 30, 10, t, kMagenta);
    plate(cr, wing, t, a - 104, 22, a + 104, 62, 1.2);
    for (double x : {-50.0, -25.0, 25.0, 50.0})
        nacelle(cr, a + x, 27, 10, 9, t);
    for (int s : {-1, 1}) {
        insetPanel(cr, s < 0 ? a - 96 : a + 64, 38, 32, 12, 3, t);
        vents(cr, s < 0 ? a - 40 : a + 22, 40, 18, 10, 3, true);
    }
    mirrorSeam(cr, a, 20, 54, 88, 56);
    for (int s : {-1, 1}) {
        lampRow(cr, a + s * 70, 44, a + s * 94, 44, 4, t.lamp, step);
        circle(cr, a + (s < 0 ? -53 : 57), 45, 6);
        fillColor(cr, t.dark, true);
        stroke(cr, 0.8, kInk);
        eye(cr, a + (s < 0 ? -53 : 57), 45, 2.8, kOrange, step == 2 ? 1.0 : 0.7);
        roundRect(cr, a + (s < 0 ? -92 : 100) - 4, 58, 8, 8, 2);
        fillColor(cr, t.base, true);
        stroke(cr, 0.6, kInk);
    }
    plate(cr, hull, t, a - 43, 50, a + 43, 93, 1.0);
    for (int s : {-1, 1}) {
        insetPanel(cr, s < 0 ? a - 36 : a + 16, 62, 20, 12, 3, t);
        vents(cr, s < 0 ? a - 33 : a + 19, 64, 14, 8, 3, true);
    }
    mirrorSeam(cr, a, 12, 54, 30, 58);
    // These three come after the hull, so their housings sit on its lower edge. Their offsets -21,
    // 6 and 33 are 27 apart and centred on 6, not on the middle line.
    cannon(cr, a - 21, 91, 9, 7, t, kMagenta);
    cannon(cr, a + 33, 91, 9, 7, t, kMagenta);
    cannon(cr, a + 6, 99, 12, 7, t, kOrange);
    circle(cr, a, 74, 8);
    fillColor(cr, rgb(0x141a10), true);
    stroke(cr, 0.8, kInk);
    eye(cr, a, 74, 5, rgb(0xff5a36), step == 2 ? 1.0 : 0.75);
}

// Boss five: an obsidian dreadnought with gold trim; its great gun turret is a separate frame
// set into the socket at (w/2 + 5, h/2 + 21).
void bossFive(cairo_t* cr, double w, int step) {
    const double a = w / 2;
    const Tone& t = kObsidian;
    const double plume = step == 2 ? 14 : 10;
    for (double x : {-40.0, -15.0, 15.0, 40.0})
        thruster(cr, a + x, 22, plume, 7);
    auto wing = mirroredPart(a, {{0, 20}, {40, 24}, {92, 38}, {98, 56}, {90, 68}, {40, 74}, {0, 76}}, false);
    auto hull = mirroredPart(a, {{0, 60}, {50, 72}, {80, 80}, {76, 98}, {40, 104}, {0, 108}}, false);
    halo(cr, {wing, hull}, 3.4);
    cannon(cr, a - 41, 119, 24, 10, t, kMagenta);
    cannon(cr, a + 47, 119, 24, 10, t, kMagenta);
    plate(cr, wing, t, a - 98, 20, a + 98, 76, 1.2);
    for (double x : {-40.0, -15.0, 15.0, 40.0})
        nacelle(cr, a + x, 22, 11, 10, t);
    for (int s : {-1, 1}) {
        insetPanel(cr, s < 0 ? a - 84 : a + 54, 44, 30, 12, 3, t);
        vents(cr, s < 0 ? a - 80 : a + 58, 46, 22, 8, 3, true);
        // gold trim along the leading edge, energy veins
        cairo_move_to(cr, a + s * 40, 25);
        cairo_line_to(cr, a + s * 90, 39);
        // The gold follows the wing's outline, which runs from (40, 24) to (92, 38), about one
        // point inside it. A change to the outline has to be repeated here.
        stroke(cr, 2.0, kGold);
        cairo_move_to(cr, a + s * 20, 40);
        cairo_line_to(cr, a + s * 60, 48);
        cairo_line_to(cr, a + s * 84, 60);
        stroke(cr, 1.0, alpha(kMagenta, 0.85));
        lampRow(cr, a + s * 30, 62, a + s * 80, 64, 5, kGold, step);
    }
    cannon(cr, a - 86, 65, 14, 9, t, kMagenta);
    cannon(cr, a + 94, 65, 14, 9, t, kMagenta);
    plate(cr, hull, t, a - 80, 60, a + 80, 108, 1.2);
    for (int s : {-1, 1})
        insetPanel(cr, s < 0 ? a - 56 : a + 30, 90, 26, 10, 3, t);
    mirrorSeam(cr, a, 56, 78, 62, 98);
    for (int s : {-1, 1}) {
        // spread launchers
        const double x = a + (s < 0 ? -70 : 78);
        roundRect(cr, x - 7, 78, 14, 12, 3);
        fillColor(cr, rgb(0x171426), true);
        stroke(cr, 0.7, kInk);
        blob(cr, x, 85, 5, {{0, alpha(kWhite, 0.8)}, {0.4, alpha(kViolet, 0.8)}, {1, alpha(kViolet, 0)}});
    }
    // the turret socket
    circle(cr, a + 5, 86, 17);
    // Socket and turret have to fit: the housing drawn by turret has a radius of 13 and sits
    // inside the gold ring of 14. The fixed 86 equals h/2 + 21 for a frame 130 points high;
    // another height would need another number here.
    fillColor(cr, t.dark, true);
    stroke(cr, 1.2, kInk);
    circle(cr, a + 5, 86, 14);
    stroke(cr, 1.6, kGold);
    // the bridge
    roundRect(cr, a - 12, 34, 24, 20, 6);
    fillLinear(cr, a - 12, 34, a + 12, 54, {{0, t.light}, {1, t.dark}}, true);
    stroke(cr, 0.9, kInk);
    eye(cr, a, 44, 4.5, kGold, step == 2 ? 1.0 : 0.7);
}

// The great gun: a rotating housing (its pivot 70 % up the frame) and a barrel pointing down.
void turret(cairo_t* cr, double w, double h) {
    const Tone& t = kObsidian;
    // y points down, so a pivot 70 percent up the frame is 0.3 of h from the top. For h = 60 it
    // lies at 18, and the barrel reaches from 24 to 57. The housing needs 13 points above the
    // pivot, so h must be at least about 44.
    const double a = w / 2, pivot = h * 0.3;
    auto housing = [=](cairo_t* g) { circle(g, a, pivot, 13); };
    auto barrel = [=](cairo_t* g) {
        // The barrel begins 6 points below the pivot, inside the housing's radius of 13. Since the
        // housing is painted after it, the joint stays hidden.
        cairo_move_to(g, a - 5, pivot + 6);
        cairo_line_to(g, a + 5, pivot + 6);
        cairo_line_to(g, a + 3.6, h - 3);
        cairo_line_to(g, a - 3.6, h - 3);
        cairo_close_path(g);
    };
    halo(cr, {barrel, housing}, 3.0);
    plate(cr, barrel, t, a - 5, pivot, a + 5, h, 1.0);
    for (double y : {pivot + 18, pivot + 28}) {
        roundRect(cr, a - 5, y, 10, 3, 1);
        fillColor(cr, kGold, true);
        stroke(cr, 0.5, kInk);
    }
    blob(cr, a, h - 3, 4.5,
         {{0, alpha(kWhite, 0.95)}, {0.4, alpha(kMagenta, 0.85)}, {1, alpha(kMagenta, 0)}});
    plate(cr, housing, t, a - 13, pivot - 13, a + 13, pivot + 13, 1.0);
    circle(cr, a, pivot, 9);
    stroke(cr, 1.4, kGold);
    eye(cr, a, pivot, 4.5, kMagenta);
}

}  // namespace

void drawBoss(cairo_t* cr, const FrameSpec& f) {
    // The turret is told apart by its art kind before variant is looked at. It needs the height
    // too, since pivot and barrel length follow from it.
    if (f.art == Art::BossTurret) return turret(cr, f.width, f.height);
    switch (f.variant) {
        case 1:
            return bossOne(cr, f.width, f.step);
        case 2:
            return bossTwo(cr, f.width, f.step);
        case 3:
            return bossThree(cr, f.width, f.step);
        case 4:
            return bossFour(cr, f.width, f.step);
        // Boss five, and any variant outside 1 to 4, is drawn here.
        default:
            return bossFive(cr, f.width, f.step);
    }
}

}  // namespace artgen
