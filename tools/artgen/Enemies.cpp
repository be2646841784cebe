// Regular enemies: ten hostile craft facing down the screen (the game turns them along their
// flight with "down" as no turn). Dark armour lit by red and amber lamps sets them apart from
// the silver player crafts; a thick ink outline keeps every silhouette readable. Two-frame
// loops animate rotors, engines or lamps.
#include <cmath>
#include <functional>
#include <vector>

#include "tools/artgen/Armor.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

using namespace palette;
using namespace tones;

// Kind 1: a swept scout with one big eye.
void scout(cairo_t* cr, double w) {
    // The craft's axis. Horizontal positions are offsets from it and vertical ones are fixed, so
    // another frame width moves the craft sideways without resizing it.
    const double a = w / 2;
    const Tone& t = kCrimson;
    // Points are given for one side as offsets from the axis. Outlines that start and end on the
    // axis, such as the body, pass true; parts standing clear of it pass false.
    auto wing = mirroredPart(a, {{5, 18}, {31, 8}, {32.5, 14}, {16, 34}, {5, 38}}, false);
    auto body = mirroredPart(a, {{0, 6}, {5, 10}, {7.5, 24}, {6.5, 40}, {3.5, 50}, {0, 54}}, true);
    // Engines go first, so the plates laid later cover their roots.
    thruster(cr, a - 4, 9, 7, 3.4);
    thruster(cr, a + 4, 9, 7, 3.4);
    // Comes before the first plate, so the plates paint over whatever part of it falls inside the
    // silhouette. Each solid part has to be in the list.
    halo(cr, {wing, body});
    plate(cr, wing, t, a - 30, 8, a + 30, 38);
    mirrorSeam(cr, a, 8, 24, 27, 13);
    for (int s : {-1, 1})
        insetPanel(cr, s < 0 ? a - 22 : a + 11, 18, 11, 7, 2, t);
    for (int s : {-1, 1}) {
        polygon(cr, {{a + s * 27, 11}, {a + s * 31, 8.5}, {a + s * 32, 12.5}, {a + s * 27.5, 16}});
        fillColor(cr, t.lamp);
    }
    // Laid after the wing to hide its inner edges at offset 5. The four numbers follow the
    // outline's extents, here 7 to each side and 6 to 54 down, so a reshaped outline needs new
    // ones.
    plate(cr, body, t, a - 7, 6, a + 7, 54);
    seam(cr, a, 24, a, 36, 0.6);
    vents(cr, a - 4, 13, 8, 9, 3);
    eye(cr, a, 44, 4.2, t.lamp);
}

// Kind 2: a saucer drone under three spinning rotors.
void rotor(cairo_t* cr, double w, int step) {
    const double a = w / 2, c = 27;
    const Tone& t = kPurple;
    // One closure serves both halo and plate, so the two cannot drift apart.
    auto rim = [=](cairo_t* g) { circle(g, a, c, 17); };
    halo(cr, {rim});
    plate(cr, rim, t, a - 17, c - 17, a + 17, c + 17);
    circle(cr, a, c, 12.5);
    fillLinear(cr, a - 12, c - 12, a + 12, c + 12, {{0, t.dark}, {1, t.base}});
    // motion-blurred blades
    const double spin = step == 2 ? M_PI / 3 : 0;
    for (int i = 0; i < 3; ++i) {
        const double ang = spin + i * 2 * M_PI / 3;
        cairo_save(cr);
        cairo_translate(cr, a, c);
        cairo_rotate(cr, ang);
        cairo_move_to(cr, 0, 0);
        // The blur is a wedge of about 32 degrees with radius 24, reaching past the rim's 17.
        cairo_arc(cr, 0, 0, 24, -0.28, 0.28);
        cairo_close_path(cr);
        // Cairo fixes path points as they are added, so the wedge stays turned after the restore,
        // while the gradient below is placed in plain frame coordinates around (a, c).
        cairo_restore(cr);
        fillRadial(cr, a, c, 24,
                   {{0.3, alpha(t.light, 0.0)}, {0.6, alpha(t.light, 0.55)}, {1, alpha(t.light, 0.15)}});
        cairo_save(cr);
        cairo_translate(cr, a, c);
        cairo_rotate(cr, ang);
        // The solid blade is laid over its blur and turned in the same way.
        roundRect(cr, 4, -1.4, 19, 2.8, 1.4);
        cairo_restore(cr);
        fillColor(cr, t.light, true);
        stroke(cr, 0.6, kInk);
    }
    for (int i = 0; i < 6; ++i) {
        // Six lamps on the ring between the inner disc (12.5) and the rim (17). Step 1 lights the
        // even ones and step 2 the odd ones, so the light seems to hop.
        const double ang = i * M_PI / 3 + M_PI / 6;
        lamp(cr, a + std::cos(ang) * 14.8, c + std::sin(ang) * 14.8, 1.1, t.lamp,
             (i + step) % 2 ? 1.0 : 0.35);
    }
    circle(cr, a, c, 6);
    fillColor(cr, t.base, true);
    stroke(cr, 0.8, kInk);
    eye(cr, a, c + 1, 3.4, t.lamp);
}

// Kind 3: a gunboat with two missile racks.
void gunboat(cairo_t* cr, double w, int step) {
    const double a = w / 2;
    const Tone& t = kOlive;
    auto hull = mirroredPart(a, {{0, 4}, {7, 8}, {9, 26}, {7, 46}, {0, 53}}, true);
    // Each rack is 9 wide and centred 16.5 from the axis, the offset used below for the missiles
    // and the rack lamps.
    auto rack = [=](cairo_t* g) {
        roundRect(g, a - 21, 14, 9, 28, 3);
        roundRect(g, a + 12, 14, 9, 28, 3);
    };
    auto fins = mirroredPart(a, {{8, 20}, {25, 10}, {26, 16}, {8, 30}}, false);
    thruster(cr, a, 7, 8, 4.5);
    halo(cr, {fins, rack, hull});
    plate(cr, fins, t, a - 26, 10, a + 26, 30);
    plate(cr, rack, t, a - 21, 14, a + 21, 42);
    for (int s : {-1, 1})
        for (int m = 0; m < 2; ++m) {
            // Two missiles per rack, 2 points either side of its centre: offsets 14.5 and 18.5 on
            // the right.
            const double x = a + s * 16.5 + (m ? 2 : -2);
            // The tips end at y = 45.5, which is 3.5 below the rack's lower edge at 42.
            cairo_move_to(cr, x - 1.2, 38);
            cairo_line_to(cr, x - 1.2, 43);
            cairo_line_to(cr, x, 45.5);
            cairo_line_to(cr, x + 1.2, 43);
            cairo_line_to(cr, x + 1.2, 38);
            cairo_close_path(cr);
            fillColor(cr, rgb(0xe03a3a), true);
            stroke(cr, 0.5, kInk);
        }
    // Comes after the fins, whose roots at offset 8 lie under the hull's widest part.
    plate(cr, hull, t, a - 9, 4, a + 9, 53);
    mirrorSeam(cr, a, 5, 16, 5, 40);
    insetPanel(cr, a - 4, 11, 8, 14, 2.5, t);
    vents(cr, a - 2.5, 13, 5, 10, 3);
    eye(cr, a, 42, 3.4, t.lamp);
    // The rack lamps take turns: left in step 1, right in step 2.
    lamp(cr, a - 16.5, 17, 1.2, t.lamp, step == 1 ? 1.0 : 0.3);
    lamp(cr, a + 16.5, 17, 1.2, t.lamp, step == 2 ? 1.0 : 0.3);
}

// Kind 4: an arrow interceptor; its engines pulse.
void interceptor(cairo_t* cr, double w, int step) {
    const double a = w / 2;
    const Tone& t = kSlate;
    auto wing = mirroredPart(a, {{4, 34}, {26, 12}, {27, 20}, {10, 44}, {4, 46}}, false);
    auto body = mirroredPart(a, {{0, 5}, {6, 9}, {8, 22}, {6, 42}, {0, 54}}, true);
    // The flame length is what changes between this craft's two frames.
    const double len = step == 2 ? 10.5 : 7.5;
    thruster(cr, a - 4.5, 8, len, 3.6);
    thruster(cr, a + 4.5, 8, len, 3.6);
    halo(cr, {wing, body});
    plate(cr, wing, t, a - 27, 12, a + 27, 46);
    for (int s : {-1, 1}) {
        // These stripes go on before the body plate, which covers their inner ends: at y = 34 the
        // body is about 6.8 wide to each side, the stripe starts at 6.
        cairo_move_to(cr, a + s * 6, 34);
        cairo_line_to(cr, a + s * 24, 15);
        stroke(cr, 1.6, alpha(t.lamp, 0.85));
    }
    plate(cr, body, t, a - 8, 5, a + 8, 54);
    mirrorSeam(cr, a, 4, 14, 5, 36);
    vents(cr, a - 3.5, 12, 7, 10, 3);
    // A kite-shaped canopy, laid over the body and lit from its upper left.
    cairo_move_to(cr, a, 30);
    cairo_line_to(cr, a - 3.5, 42);
    cairo_line_to(cr, a, 49);
    cairo_line_to(cr, a + 3.5, 42);
    cairo_close_path(cr);
    fillLinear(cr, a - 3, 30, a + 3, 49, {{0, lighter(t.lamp, 0.3)}, {1, darker(t.lamp, 0.4)}}, true);
    stroke(cr, 0.6, kInk);
}

// Kind 5: a trident with three cannon prongs.
void trident(cairo_t* cr, double w, int step) {
    const double a = w / 2;
    const Tone& t = kRust;
    auto core = mirroredPart(a, {{0, 6}, {12, 9}, {17, 20}, {12, 32}, {0, 36}}, true);
    // The three prongs form one path, so halo and plate treat them as a single part.
    auto prongs = [=](cairo_t* g) {
        roundRect(g, a - 3, 30, 6, 22, 2.5);
        for (int s : {-1, 1}) {
            cairo_move_to(g, a + s * 10, 26);
            cairo_line_to(g, a + s * 15, 26);
            cairo_line_to(g, a + s * 14, 46);
            cairo_line_to(g, a + s * 11, 46);
            cairo_close_path(g);
        }
    };
    thruster(cr, a - 7, 9, 7, 3.2);
    thruster(cr, a + 7, 9, 7, 3.2);
    halo(cr, {core, prongs});
    plate(cr, prongs, t, a - 15, 26, a + 15, 52);
    // Covers the upper ends of the prongs: the middle one starts at y = 30, inside the core, which
    // reaches down to 36.
    plate(cr, core, t, a - 17, 6, a + 17, 36);
    mirrorSeam(cr, a, 6, 12, 13, 24);
    for (int s : {-1, 1})
        insetPanel(cr, s < 0 ? a - 14 : a + 9, 14, 5, 12, 2, t);
    circle(cr, a, 20, 6);
    fillColor(cr, t.dark, true);
    stroke(cr, 0.7, kInk);
    eye(cr, a, 20, 3.6, rgb(0xff4a2a));
    // All three muzzle lamps brighten together in step 2, unlike the alternating lamps of the
    // rotor craft and the gunboat.
    const double on = step == 2 ? 1.0 : 0.45;
    // Lamps sit just inside the prong ends, at 51 of 52 in the middle and 45.5 of 46 at the sides.
    lamp(cr, a, 51, 1.5, t.lamp, on);
    lamp(cr, a - 12.5, 45.5, 1.3, t.lamp, on);
    lamp(cr, a + 12.5, 45.5, 1.3, t.lamp, on);
}

// Kind 6: an armoured orb with a ring of eight gun ports.
void orb(cairo_t* cr, double w) {
    const double a = w / 2, c = 28;
    const Tone& t = kGunmetal;
    // Disc and ports as one silhouette, used for the halo only. The ports are built again below to
    // be filled one by one, so both loops must keep the same geometry.
    auto shell = [=](cairo_t* g) {
        for (int i = 0; i < 8; ++i) {
            const double ang = i * M_PI / 4;
            // The save and restore give each port its own turn; without them the rotations would
            // add up from port to port.
            cairo_save(g);
            cairo_translate(g, a + std::cos(ang) * 18, c + std::sin(ang) * 18);
            cairo_rotate(g, ang);
            roundRect(g, -3, -3, 8, 6, 2);
            cairo_restore(g);
        }
        circle(g, a, c, 18);
    };
    halo(cr, {shell});
    for (int i = 0; i < 8; ++i) {
        const double ang = i * M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, a + std::cos(ang) * 18, c + std::sin(ang) * 18);
        cairo_rotate(cr, ang);
        roundRect(cr, -3, -3, 8, 6, 2);
        cairo_restore(cr);
        fillColor(cr, t.base, true);
        stroke(cr, 0.7, kInk);
        // A port spans 15 to 23 from the centre, so its lamp at 22.5 lies at the muzzle.
        lamp(cr, a + std::cos(ang) * 22.5, c + std::sin(ang) * 22.5, 1.0, t.lamp);
    }
    // The ball comes after the ports and covers their inner 3 points, which makes them look set
    // into it.
    circle(cr, a, c, 18);
    fillRadialFocus(cr, a - 6, c - 7, a, c, 19, {{0, t.light}, {0.55, t.base}, {1, t.dark}}, true);
    stroke(cr, 0.9, kInk);
    for (int i = 0; i < 4; ++i) {
        // Seams run on the diagonals, from the inner ring at 9 to just short of the ball's edge at
        // 18.
        const double ang = i * M_PI / 2 + M_PI / 4;
        seam(cr, a + std::cos(ang) * 9, c + std::sin(ang) * 9, a + std::cos(ang) * 17.5,
             c + std::sin(ang) * 17.5, 0.6);
    }
    circle(cr, a, c, 9);
    stroke(cr, 0.6, alpha(kInk, 0.6));
    eye(cr, a, c, 5, t.lamp);
}

// Kind 7: a long-barrelled sniper.
void sniper(cairo_t* cr, double w) {
    const double a = w / 2;
    const Tone& t = kTeal;
    auto wing = mirroredPart(a, {{4, 14}, {22, 6}, {24, 11}, {9, 26}, {4, 27}}, false);
    auto body = mirroredPart(a, {{0, 4}, {6, 8}, {7, 22}, {4.5, 34}, {0, 37}}, true);
    // The barrel starts at y = 30, above the body's lower tip at 37; the body plate is laid later
    // and hides the breech.
    auto barrel = [=](cairo_t* g) { roundRect(g, a - 1.8, 30, 3.6, 24, 1.2); };
    thruster(cr, a, 7, 8, 4);
    halo(cr, {wing, body, barrel});
    plate(cr, wing, t, a - 24, 6, a + 24, 27);
    for (int s : {-1, 1})
        lamp(cr, a + s * 21.5, 9.5, 1.2, t.lamp);
    plate(cr, barrel, t, a - 2, 30, a + 2, 54);
    // Bands across the part of the barrel that the body leaves bare.
    for (double y : {38.0, 44.0, 50.0})
        seam(cr, a - 1.8, y, a + 1.8, y, 0.7);
    plate(cr, body, t, a - 7, 4, a + 7, 37);
    mirrorSeam(cr, a, 4, 10, 4, 28);
    eye(cr, a, 24, 3.2, t.lamp);
    // A glow centred on the muzzle, at the barrel's end.
    blob(cr, a, 54, 2.2, {{0, alpha(kWhite, 0.9)}, {0.5, alpha(t.lamp, 0.7)}, {1, alpha(t.lamp, 0)}});
}

// The three large kinds, 80 x 76.
void gunship(cairo_t* cr, double w) {
    const double a = w / 2;
    const Tone& t = kCrimson;
    auto wing = mirroredPart(a, {{8, 16}, {38, 8}, {39, 20}, {30, 34}, {12, 44}, {8, 46}}, false);
    auto hull = mirroredPart(a, {{0, 4}, {9, 8}, {13, 26}, {12, 52}, {6, 68}, {0, 72}}, true);
    // The pods are 8 wide and centred 27 from the axis, in line with the outer engines and the
    // barrels below.
    auto pods = [=](cairo_t* g) {
        roundRect(g, a - 31, 14, 8, 28, 3);
        roundRect(g, a + 23, 14, 8, 28, 3);
    };
    for (double x : {-27.0, -9.0, 9.0, 27.0})
        thruster(cr, a + x, 11, 9, 4);
    // The large kinds pass 3.0 here, where the small ones leave the default.
    halo(cr, {wing, pods, hull}, 3.0);
    plate(cr, wing, t, a - 39, 8, a + 39, 46);
    mirrorSeam(cr, a, 14, 22, 35, 14);
    mirrorSeam(cr, a, 14, 34, 28, 30);
    plate(cr, pods, t, a - 31, 14, a + 31, 42);
    for (int s : {-1, 1}) {
        // Barrels begin at y = 40 and are laid over the pods, which end at 42, so 5 points stick
        // out.
        roundRect(cr, a + s * 27 - 1.5, 40, 3, 7, 1);
        fillColor(cr, rgb(0x2a2a33), true);
        stroke(cr, 0.5, kInk);
        lamp(cr, a + s * 36, 12, 1.4, t.lamp);
    }
    plate(cr, hull, t, a - 13, 4, a + 13, 72);
    mirrorSeam(cr, a, 6, 14, 8, 56);
    seam(cr, a - 10, 30, a + 10, 30);
    seam(cr, a - 10, 46, a + 10, 46);
    // The turret is built bottom up: base disc, then the barrel from the centre, then a smaller
    // cap that hides the barrel's root. Another order would bare the joint.
    circle(cr, a, 38, 7);
    fillColor(cr, t.dark, true);
    stroke(cr, 0.8, kInk);
    roundRect(cr, a - 1.6, 38, 3.2, 14, 1);
    fillColor(cr, rgb(0x3a3a46), true);
    stroke(cr, 0.6, kInk);
    circle(cr, a, 38, 4.5);
    fillColor(cr, t.base, true);
    stroke(cr, 0.6, kInk);
    eye(cr, a, 62, 3.8, t.lamp);
}

// A carrier: a long deck between two hangar pods, their bays lit.
void carrier(cairo_t* cr, double w, int step) {
    const double a = w / 2;
    const Tone& t = kPurple;
    // All three engines pulse, the middle one staying 2 points longer than the outer pair.
    const double len = step == 2 ? 11 : 8;
    for (double x : {-30.0, 30.0})
        thruster(cr, a + x, 17, len, 6);
    thruster(cr, a, 8, len + 2, 6);
    // Struts span offsets 12 to 26 and tuck under the deck, up to 14 wide each side, and the pods,
    // which begin at 23. Both plates therefore have to come later.
    auto struts = mirroredPart(a, {{12, 22}, {26, 18}, {26, 52}, {12, 58}}, false);
    auto pods = [=](cairo_t* g) {
        for (int s : {-1, 1})
            roundRect(g, a + s * 30 - 7, 16, 14, 46, 6);
    };
    auto deck = mirroredPart(a, {{0, 5}, {9, 9}, {14, 24}, {14, 52}, {9, 66}, {0, 73}}, true);
    halo(cr, {struts, pods, deck}, 3.0);
    plate(cr, struts, t, a - 26, 18, a + 26, 58);
    // Vents and nacelles go between struts and pods, so the pod plate covers what lies within its
    // outline.
    for (int s : {-1, 1}) {
        vents(cr, s < 0 ? a - 24 : a + 15, 28, 9, 20, 4);
        nacelle(cr, a + s * 30, 17, 10, 8, t);
    }
    plate(cr, pods, t, a - 37, 16, a + 37, 62);
    for (int s : {-1, 1}) {
        const double x = a + s * 30;
        roundRect(cr, x - 4, 28, 8, 26, 3);
        fillColor(cr, rgb(0x120a1e), true);
        stroke(cr, 0.7, kInk);
        for (int i = 0; i < 3; ++i) {
            // Lit lamps alternate along a bay and between bays. In step 1 the left bay lights only
            // its middle lamp and the right bay its two outer ones; step 2 swaps them. State
            // changes both colour and strength.
            const bool on = (i + step + (s > 0 ? 1 : 0)) % 2 == 0;
            lamp(cr, x, 33 + i * 8, 1.3, on ? rgb(0x7dffb0) : t.lamp, on ? 1.0 : 0.45);
        }
        seam(cr, x - 7, 24, x + 7, 24);
    }
    plate(cr, deck, t, a - 14, 5, a + 14, 73);
    insetPanel(cr, a - 7, 26, 14, 24, 3, t);
    vents(cr, a - 5, 30, 10, 16, 4);
    mirrorSeam(cr, a, 8, 14, 11, 62);
    // radar dish turning between frames
    cairo_save(cr);
    cairo_translate(cr, a, 17);
    cairo_rotate(cr, step == 2 ? 0.6 : -0.6);
    // The circle is flattened first and tilted after, as cairo applies the latest transform first.
    // The result is an ellipse leaning about 34 degrees, to the other side in the other frame.
    cairo_scale(cr, 1, 0.45);
    circle(cr, 0, 0, 6);
    // Restoring before the stroke keeps the outline evenly wide; under the flattening scale the
    // pen would be squashed too.
    cairo_restore(cr);
    fillColor(cr, t.light, true);
    stroke(cr, 0.6, kInk);
    eye(cr, a, 62, 3.6, t.lamp);
}

// A six-sided hull with a gun pod on each flank, built round the point (a, c). The outer hexagon,
// the seams and the inner hexagon share the same corner angles, so a change to one must be made to
// the others.
void fortress(cairo_t* cr, double w, int step) {
    const double a = w / 2, c = 38;
    const Tone& t = kSlate;
    auto shell = [=](cairo_t* g) {
        Points hex;
        for (int i = 0; i < 6; ++i) {
            // Starting at 30 degrees puts corners at top and bottom and upright edges at the
            // sides, about 26 from the axis, which is where the gun pods begin.
            const double ang = M_PI / 6 + i * M_PI / 3;
            hex.emplace_back(a + std::cos(ang) * 30, c + std::sin(ang) * 30);
        }
        polygon(g, hex);
    };
    auto guns = [=](cairo_t* g) {
        for (int s : {-1, 1})
            roundRect(g, a + s * 31 - 5, 30, 10, 24, 3);
    };
    for (double x : {-12.0, 12.0})
        thruster(cr, a + x, 12, 9, 5);
    halo(cr, {shell, guns}, 3.0);
    plate(cr, guns, t, a - 36, 30, a + 36, 54);
    for (int s : {-1, 1}) {
        // Barrels reach from y = 50 to 60, 6 points beyond the pods' lower end at 54.
        roundRect(cr, a + s * 31 - 1.4, 50, 2.8, 10, 1);
        fillColor(cr, rgb(0x2e3242), true);
        stroke(cr, 0.5, kInk);
    }
    plate(cr, shell, t, a - 30, c - 30, a + 30, c + 30, 1.0);
    for (int i = 0; i < 6; ++i) {
        // Seams follow the corner directions from radius 14, the inner hexagon's corners, to just
        // short of the hull's own at 30.
        const double ang = M_PI / 6 + i * M_PI / 3;
        seam(cr, a + std::cos(ang) * 14, c + std::sin(ang) * 14, a + std::cos(ang) * 29,
             c + std::sin(ang) * 29, 0.6);
    }
    Points inner;
    for (int i = 0; i < 6; ++i) {
        const double ang = M_PI / 6 + i * M_PI / 3;
        inner.emplace_back(a + std::cos(ang) * 14, c + std::sin(ang) * 14);
    }
    polygon(cr, inner);
    fillColor(cr, t.dark, true);
    stroke(cr, 0.7, kInk);
    // The eye's pulse: in step 2 it is at full strength and grows from 6.5 to 7.1.
    const double pulse = step == 2 ? 1.0 : 0.65;
    eye(cr, a, c, 6.5 + (step == 2 ? 0.6 : 0), rgb(0xff3a6a), pulse);
    for (int i = 0; i < 6; ++i) {
        // These angles fall halfway between the corners, so each lamp faces the middle of an edge.
        // Step 1 lights the odd lamps, step 2 the even ones.
        const double ang = i * M_PI / 3;
        lamp(cr, a + std::cos(ang) * 22, c + std::sin(ang) * 22, 1.1, t.lamp,
             (i % 2 == step % 2) ? 1.0 : 0.35);
    }
}

}  // namespace

// Picks the craft by variant, with a separate numbering for the large kinds. Variants without a
// case draw the fortress or the sniper. Scout, orb, sniper and gunship do not receive the step, so
// their frames come out alike; the others treat a step other than 2 mostly as the first frame.
// Only the width is passed on, to place the axis.
void drawEnemy(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width;
    if (f.art == Art::BigEnemy) {
        switch (f.variant) {
            case 1:
                return gunship(cr, w);
            case 2:
                return carrier(cr, w, f.step);
            default:
                return fortress(cr, w, f.step);
        }
    }
    switch (f.variant) {
        case 1:
            return scout(cr, w);
        case 2:
            return rotor(cr, w, f.step);
        case 3:
            return gunboat(cr, w, f.step);
        case 4:
            return interceptor(cr, w, f.step);
        case 5:
            return trident(cr, w, f.step);
        case 6:
            return orb(cr, w);
        default:
            return sniper(cr, w);
    }
}

}  // namespace artgen
