// Effects: explosions (fire for craft, enemies and bosses, an energy blast for the bomb), hit
// sparks, muzzle and launch flashes, the charge orb and the shield bubble. Explosions are
// simulated on a fixed seed per kind and sampled at each frame's moment, so the frames of one
// explosion are one continuous event.
#include <algorithm>
#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

using namespace palette;

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
// Quadratic ease-out: quick at first, level at u = 1; 0.5 gives 0.75. It does not clamp, and past
// 1 the result falls again (1.5 gives 0.75), so callers keep u within [0, 1].
double easeOut(double u) {
    return 1 - (1 - u) * (1 - u);
}

// Fire colour by heat: white, yellow, orange, red, then soot.
Rgba fireColor(double heat) {
    // Ordered from cold to hot; the index arithmetic below relies on there being five stops, that
    // is four segments.
    const Rgba stops[] = {rgb(0x3a2a2a), rgb(0xb02a12), rgb(0xff6a1a), rgb(0xffc640), rgb(0xfffbe6)};
    heat = clamp01(heat) * 4;
    // Heat 0.6 scales to 2.4, so i is 2 and mix gets the weight 0.4 between stops 2 and 3. At heat
    // 1 the cap of 3 keeps i + 1 inside the array, with a weight of 1.
    const int i = std::min(3, static_cast<int>(heat));
    return mix(stops[i], stops[i + 1], heat - i);
}

// One fireball explosion of radius R at moment t in [0, 1]: a flash, a rolling cluster of
// fireballs cooling from white to red, a shock ring, sparks and embers, then rising soot.
void fireBurst(cairo_t* cr, double cx, double cy, double R, double t, uint64_t seed, Rgba sparkTint) {
    // The chained blasts in explosion() pass moments before their start and after their end; those
    // draw nothing. The test also keeps a negative base out of the pow below.
    if (t < 0 || t > 1) return;
    // The same seed gives the same numbers in every frame, so a particle keeps its angle, reach
    // and size while only t moves it. That holds as long as each loop takes the same count of
    // draws whatever t is.
    Rng rng(seed);
    // heat haze behind everything
    const double hazeA = std::pow(1 - t, 1.5) * 0.75;
    blob(cr, cx, cy, R * (0.55 + 0.45 * easeOut(t)),
         {{0, alpha(rgb(0xffa040), hazeA)},
          {0.5, alpha(rgb(0xff5a1a), hazeA * 0.5)},
          {1, alpha(rgb(0xb02010), 0)}});
    // soot rising from the burn
    for (int i = 0; i < 10; ++i) {
        // Drawn before the continue below, so that skipped soot still uses up its three numbers
        // and the fireballs after it do not change places.
        const double ang = rng.range(0, 2 * M_PI), dist = rng.range(0.1, 0.5), r = rng.range(0.2, 0.32);
        // Soot has its own clock: it starts at t = 0.3, and t = 0.65 gives u = 0.5.
        const double u = clamp01((t - 0.3) / 0.7);
        if (u <= 0) continue;
        const double d = dist * R * (0.6 + 0.6 * easeOut(u));
        // Opacity swells and fades along a half sine, peaking near u = 0.45. The min holds the
        // angle at pi from about u = 0.91 on, since the sine would turn negative beyond it.
        const double a = 0.6 * std::sin(M_PI * std::min(1.0, u * 1.1));
        // With y growing downward, the subtracted term lifts the puff, by up to 0.18 R at u = 1.
        const double x = cx + std::cos(ang) * d, y = cy + std::sin(ang) * d - u * R * 0.18;
        const double rr = r * R * (0.7 + 0.7 * u);
        blob(cr, x, y, rr,
             {{0, alpha(rgb(0x4a3a40), a)},
              {0.55, alpha(rgb(0x2e2430), a * 0.7)},
              {1, alpha(rgb(0x1a1418), 0)}});
        // A warm glint at the puff's upper left, dying out with 1 - u as the soot ages.
        blob(cr, x - rr * 0.3, y - rr * 0.3, rr * 0.5,
             {{0, alpha(rgb(0xa06040), a * 0.35 * (1 - u))}, {1, alpha(rgb(0xa06040), 0)}});
    }
    // the fireballs
    for (int i = 0; i < 18; ++i) {
        // The square root of a uniform draw spreads points evenly over a disc's area; the plain
        // draw would crowd them at the centre.
        const double ang = rng.range(0, 2 * M_PI), dist = std::sqrt(rng.uniform()) * 0.5,
                     r = rng.range(0.2, 0.36);
        // Staggered ignition. The start is drawn before the test on it, which keeps the sequence
        // in step for fireballs not yet lit.
        const double start = rng.range(0, 0.22);
        if (t < start) continue;
        // Dividing by the time left makes late starters finish with the rest at t = 1: with start
        // 0.2, t = 0.6 gives u = 0.5.
        const double u = clamp01((t - start) / (1 - start));
        const double d = dist * R * (0.25 + 0.75 * easeOut(u));
        // The growth term is complete at u = 0.625, and the min stops easeOut from falling again
        // after that; the last factor meanwhile shrinks the ball. The radius runs from 0.45 r R at
        // u = 0 to 0.78 r R at u = 1.
        const double radius = r * R * (0.45 + 0.75 * easeOut(std::min(1.0, u * 1.6))) * (1 - 0.35 * u);
        // Balls near the centre burn hotter, by up to 0.15 at dist 0. Values above 1 or below 0
        // are expected here, as fireColor clamps them.
        const double heat = 1.05 - u * 1.15 + (0.5 - dist) * 0.3;
        const Rgba c = fireColor(heat);
        // Opaque until u = 0.7, then a straight fade to nothing at u = 1.
        const double a = u < 0.7 ? 1.0 : std::max(0.0, (1 - u) / 0.3);
        const double x = cx + std::cos(ang) * d, y = cy + std::sin(ang) * d;
        blob(cr, x, y, radius,
             {{0, alpha(lighter(c, 0.5), a)},
              {0.45, alpha(c, 0.95 * a)},
              {0.8, alpha(c, 0.45 * a)},
              {1, alpha(c, 0)}});
    }
    // white-hot cores light the middle early on
    if (t < 0.55) {
        // Falls from 1 to 0 over the time window, so the light fades out instead of being cut off
        // when the test fails.
        const double f = 1 - t / 0.55;
        cairo_save(cr);
        // Additive blending brightens the fireballs beneath instead of covering them; the save and
        // restore keep the operator from reaching later drawing.
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        blob(cr, cx, cy, R * (0.3 + 0.4 * t),
             {{0, alpha(rgb(0xfff4d0), 0.9 * f)},
              {0.6, alpha(rgb(0xffb040), 0.4 * f)},
              {1, alpha(rgb(0xff8020), 0)}});
        cairo_restore(cr);
    }
    if (t < 0.25) {
        const double f = 1 - t / 0.25;
        blob(cr, cx, cy, R * (0.5 + t),
             {{0, alpha(kWhite, f)}, {0.35, alpha(rgb(0xfff6d8), 0.9 * f)}, {1, alpha(rgb(0xffc060), 0)}});
    }
    // the shock ring
    if (t < 0.65) {
        const double u = t / 0.65;
        // The ring grows from 0.3 R to 1.02 R, slightly past the fireball's nominal radius, while
        // its width and opacity shrink with 1 - u.
        const double rr = R * (0.3 + 0.72 * easeOut(u));
        glow(
            cr, R * 0.03, alpha(lighter(sparkTint, 0.4), 0.8 * (1 - u)),
            [&](cairo_t* g) {
                circle(g, cx, cy, rr);
                // The added 0.6 keeps the line from thinning to zero width as u nears 1.
                cairo_set_line_width(g, R * 0.05 * (1 - u) + 0.6);
                cairo_stroke(g);
            },
            true);
        circle(cr, cx, cy, rr);
        stroke(cr, R * 0.025 * (1 - u) + 0.3, alpha(kWhite, 0.7 * (1 - u)));
    }
    // sparks streaking out, embers drifting
    for (int i = 0; i < 16; ++i) {
        // These draws stay ahead of the cutoff at t = 0.8. Even when no spark is shown, the 32
        // numbers are consumed, and the embers below keep their paths.
        const double ang = rng.range(0, 2 * M_PI), speed = rng.range(0.55, 1.0);
        if (t > 0.8) continue;
        const double d0 = R * (0.15 + 0.85 * speed * easeOut(t)), len = R * 0.16 * (1 - t);
        const double x0 = cx + std::cos(ang) * d0, y0 = cy + std::sin(ang) * d0;
        const double x1 = cx + std::cos(ang) * (d0 + len), y1 = cy + std::sin(ang) * (d0 + len);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        stroke(cr, std::max(0.5, R * 0.03 * (1 - t)), alpha(lighter(sparkTint, 0.2), 0.8 * (1 - t)));
        // The same segment is laid again for a thinner white core over the tinted streak.
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        stroke(cr, std::max(0.3, R * 0.012 * (1 - t)), alpha(kWhite, 1 - t));
    }
    for (int i = 0; i < 10; ++i) {
        const double ang = rng.range(0, 2 * M_PI), speed = rng.range(0.35, 0.8);
        const double d = R * speed * (0.2 + 0.8 * easeOut(t));
        // The t squared term makes embers sag as they drift, by 0.1 R at the end.
        const double ex = cx + std::cos(ang) * d, ey = cy + std::sin(ang) * d + t * t * R * 0.1;
        blob(cr, ex, ey, R * 0.05 * (1 - t * 0.6),
             {{0, alpha(rgb(0xffe8a0), 1 - t)},
              {0.5, alpha(rgb(0xff8a30), 0.8 * (1 - t))},
              {1, alpha(rgb(0xff5010), 0)}});
    }
}

// The bomb: a white-blue energy blast with arcs of lightning, fading out over its last frames.
void energyBlast(cairo_t* cr, double cx, double cy, double R, double t, uint64_t seed) {
    // Serves only the sparks at the end of the function, which therefore keep their angles from
    // frame to frame.
    Rng rng(seed);
    // Full strength until t = 0.6, then down to 0.12 at t = 1, with 0.56 at t = 0.8. The floor of
    // 0.12 leaves the last frame faintly visible.
    const double fade = t > 0.6 ? 0.12 + 0.88 * clamp01(1 - (t - 0.6) / 0.4) : 1.0;
    // Swells from 0.15 R to 0.95 R, and is full size from about t = 0.71, where t * 1.4 passes 1.
    const double r = R * (0.15 + 0.8 * easeOut(clamp01(t * 1.4)));
    // the plasma sphere
    blob(cr, cx, cy, r,
         {{0, alpha(kWhite, 0.95 * fade)},
          {0.35, alpha(rgb(0xaef4ff), 0.75 * fade)},
          {0.75, alpha(rgb(0x2f9bff), 0.45 * fade)},
          {1, alpha(rgb(0x1a4fd0), 0)}});
    // bright rim rings
    for (int k = 0; k < 2; ++k) {
        // The outer ring drifts ahead of the sphere. At t = 1 it reaches about 1.07 R, which with
        // the R from explosion() is still just under half the frame's width.
        const double rr = r * (0.82 + 0.12 * k) * (k ? 1.0 + t * 0.2 : 1.0);
        glow(
            cr, R * 0.03, alpha(rgb(0x7fe8ff), 0.9 * fade),
            [&](cairo_t* g) {
                circle(g, cx, cy, rr);
                cairo_set_line_width(g, R * 0.025);
                cairo_stroke(g);
            },
            true);
        circle(cr, cx, cy, rr);
        stroke(cr, R * 0.008 + 0.5, alpha(kWhite, 0.8 * fade));
    }
    // lightning arcs, new ones every frame
    Rng bolts(seed + static_cast<uint64_t>(t * 1000));
    const int arcs = 9;
    for (int i = 0; i < arcs; ++i) {
        const double ang0 = bolts.range(0, 2 * M_PI);
        double x = cx + std::cos(ang0) * r * 0.2, y = cy + std::sin(ang0) * r * 0.2;
        cairo_move_to(cr, x, y);
        const int segs = 7;
        for (int s = 1; s <= segs; ++s) {
            // The seven joints run from about 0.32 r to 1.05 r, so the tips poke just through the
            // sphere. Jitter is measured from the bolt's own ray and does not add up, so the bolt
            // zigzags without wandering off.
            const double d = r * (0.2 + 0.85 * s / segs);
            const double jitter = bolts.range(-0.35, 0.35);
            x = cx + std::cos(ang0 + jitter) * d;
            y = cy + std::sin(ang0 + jitter) * d;
            cairo_line_to(cr, x, y);
        }
        // The bolt is random, so it is copied once and used for both glow and core. The copy is
        // owned here and may be destroyed only after the last append.
        cairo_path_t* path = cairo_copy_path(cr);
        glow(
            cr, R * 0.012, alpha(rgb(0x9ff0ff), 0.9 * fade),
            [&](cairo_t* g) {
                cairo_append_path(g, path);
                cairo_set_line_width(g, R * 0.014);
                cairo_stroke(g);
            },
            true);
        // cairo_copy_path leaves the original path current, so it is cleared before the copy is
        // appended for the white core.
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
        stroke(cr, R * 0.005 + 0.35, alpha(kWhite, fade));
    }
    // the first flash fills the frame
    if (t < 0.3) {
        const double f = 1 - t / 0.3;
        blob(cr, cx, cy, R,
             {{0, alpha(kWhite, f)}, {0.5, alpha(rgb(0xdff8ff), 0.7 * f)}, {1, alpha(rgb(0x9fdcff), 0)}});
    }
    // sparks riding the wave
    for (int i = 0; i < 40; ++i) {
        const double ang = rng.range(0, 2 * M_PI), off = rng.range(0.85, 1.1);
        const double d = r * off;
        circle(cr, cx + std::cos(ang) * d, cy + std::sin(ang) * d, R * 0.006 + 0.4);
        fillColor(cr, alpha(kWhite, 0.9 * fade));
    }
}

// Turns the frame's step into a moment t from 0 to 1 and runs the simulation for its variant.
// Steps count from 1: in the eight-frame variant 0, step 1 gives 0, step 4 about 0.43 and step 8
// gives 1.
void explosion(cairo_t* cr, const FrameSpec& f) {
    // Frames per variant. These must agree with the steps the specs ask for: a step past the count
    // pushes t over 1, where fireBurst draws nothing.
    static const int frameCounts[4] = {8, 9, 5, 15};
    const int n = frameCounts[std::clamp(f.variant, 0, 3)];
    const double t = n > 1 ? (f.step - 1) / double(n - 1) : 0;
    const double cx = f.width / 2, cy = f.height / 2, R = f.width / 2 * 0.92;
    switch (f.variant) {
        case 0:
            // Maps t to 0.02 through 0.97. At exactly 1 the fire, soot and embers have all faded
            // to nothing, so the last frame would come out blank.
            return fireBurst(cr, cx, cy, R, t * 0.95 + 0.02, 101, kFlameBlue);
        case 1:
            return energyBlast(cr, cx, cy, R, t, 202);
        case 2:
            return fireBurst(cr, cx, cy, R, t * 0.95 + 0.03, 303, kGold);
        default: {
            // a chain of blasts across the hull, then the great one
            Rng rng(404);
            // Blasts start 0.08 apart and live 0.4 each. At t = 0.5, blast 0 is at 1.25 and draws
            // nothing, while blast 2 is at 0.85. Offsets are flattened by 0.6 vertically, and each
            // blast has its own seed.
            for (int k = 0; k < 6; ++k) {
                const double ang = rng.range(0, 2 * M_PI), d = rng.range(0.15, 0.45) * R;
                const double start = k * 0.08, life = 0.4;
                fireBurst(cr, cx + std::cos(ang) * d, cy + std::sin(ang) * d * 0.6, R * 0.38,
                          (t - start) / life, 500 + k, kGold);
            }
            // Overlaps the chain: it starts at t = 0.42, while blasts 1 to 5 still burn, and first
            // shows in step 7 of 15, where t is about 0.43.
            fireBurst(cr, cx, cy, R, (t - 0.42) / 0.58, 499, kGold);
            return;
        }
    }
}

// The small spark where a bullet or a body strikes.
void hitSpark(cairo_t* cr, const FrameSpec& f) {
    // Steps 1 to 4 map to t from 0 to 1; the spark grows and turns while its opacity falls to 0.3.
    const double c = f.width / 2, t = (f.step - 1) / 3.0;
    const double a = 1 - t * 0.7;
    glow(
        cr, 2.0, alpha(rgb(0xffd070), 0.9 * a),
        [&](cairo_t* g) {
            star(g, c, c, 8 * (0.6 + t * 0.6), 2.5, 4, t * 0.6);
            cairo_fill(g);
        },
        true);
    star(cr, c, c, 9 * (0.6 + t * 0.5), 1.8, 4, t * 0.6);
    fillRadial(cr, c, c, 9,
               {{0, alpha(kWhite, a)}, {0.5, alpha(rgb(0xfff0a0), a)}, {1, alpha(rgb(0xffa030), 0.2 * a)}});
    // A quarter-pi turn puts this smaller star's four points between those of the first.
    star(cr, c, c, 6 * (0.6 + t * 0.5), 1.2, 4, t * 0.6 + M_PI / 4);
    fillColor(cr, alpha(kWhite, 0.8 * a));
    blob(cr, c, c, 3.2 * (1 - t * 0.5), {{0, alpha(kWhite, a)}, {1, alpha(kWhite, 0)}});
}

// The enemies' muzzle flash hangs below the gun (its anchor is the top centre).
void muzzleFlash(cairo_t* cr, const FrameSpec& f) {
    // The step is not read, so the flash looks the same in each frame. The glow shape tapers from
    // y = 1 to a tip near the bottom, and a slightly narrower core is laid over it.
    const double w = f.width, h = f.height, cx = w / 2;
    glow(
        cr, 2.0, alpha(kHotPink, 0.9),
        [&](cairo_t* g) {
            cairo_move_to(g, cx - 4, 1);
            cairo_curve_to(g, cx - 5, h * 0.45, cx - 1, h * 0.7, cx, h - 2);
            cairo_curve_to(g, cx + 1, h * 0.7, cx + 5, h * 0.45, cx + 4, 1);
            cairo_close_path(g);
            cairo_fill(g);
        },
        true);
    cairo_move_to(cr, cx - 3.5, 1);
    cairo_curve_to(cr, cx - 4.2, h * 0.45, cx - 0.8, h * 0.7, cx, h - 3);
    cairo_curve_to(cr, cx + 0.8, h * 0.7, cx + 4.2, h * 0.45, cx + 3.5, 1);
    cairo_close_path(cr);
    fillLinear(cr, 0, 0, 0, h,
               {{0, kWhite}, {0.35, rgb(0xffc0e0)}, {0.75, alpha(kHotPink, 0.8)}, {1, alpha(kMagenta, 0)}});
    for (int s : {-1, 1}) {
        cairo_move_to(cr, cx + s * 2, 3);
        cairo_line_to(cr, cx + s * 7, 9);
        stroke(cr, 1.0, alpha(rgb(0xffd0f0), 0.9));
    }
    blob(cr, cx, 4, 4, {{0, kWhite}, {1, alpha(kWhite, 0)}});
}

// Boss three's launch flash: a four-point flare.
void launchFlash(cairo_t* cr, const FrameSpec& f) {
    const double c = f.width / 2;
    glow(
        cr, 3, alpha(kOrange, 0.9),
        [&](cairo_t* g) {
            circle(g, c, c, 7);
            cairo_fill(g);
        },
        true);
    star(cr, c, c, 15, 2.2, 4);
    fillRadial(cr, c, c, 15, {{0, kWhite}, {0.4, rgb(0xffe0a0)}, {1, alpha(kOrange, 0.1)}});
    // Shorter points turned by 45 degrees fill the gaps between the four long ones.
    star(cr, c, c, 9, 1.6, 4, M_PI / 4);
    fillColor(cr, alpha(kWhite, 0.85));
    blob(cr, c, c, 5, {{0, kWhite}, {1, alpha(kWhite, 0)}});
}

// Energy gathering into an orb over four frames.
void chargeOrb(cairo_t* cr, const FrameSpec& f) {
    const double c = f.width / 2, k = (f.step - 1) / 3.0;
    // The radius goes from 4 at step 1 to 13 at step 4.
    const double r = 4 + 9 * k;
    glow(
        cr, 3 + 3 * k, alpha(kMagenta, 0.6 + 0.4 * k),
        [&](cairo_t* g) {
            circle(g, c, c, r);
            cairo_fill(g);
        },
        true);
    blob(cr, c, c, r,
         {{0, kWhite}, {0.45, rgb(0xffb0f0)}, {0.85, alpha(kMagenta, 0.8)}, {1, alpha(kMagenta, 0)}});
    // A fixed seed keeps the ten streaks the same ones in each frame; k turns them by up to 0.9
    // radians and draws their base distance in from 22 to 14.
    Rng rng(77);
    for (int i = 0; i < 10; ++i) {
        const double ang = rng.range(0, 2 * M_PI) + k * 0.9;
        const double d = (22 - 8 * k) * rng.range(0.8, 1.05), len = 5 - 2 * k;
        cairo_move_to(cr, c + std::cos(ang) * d, c + std::sin(ang) * d);
        cairo_line_to(cr, c + std::cos(ang) * (d - len), c + std::sin(ang) * (d - len));
        stroke(cr, 1.0, alpha(rgb(0xffc8f4), 0.9));
    }
    // The outer ring closes on the orb as it charges: 5 points clear at step 1, 2 points at step
    // 4.
    circle(cr, c, c, r + 2 + 3 * (1 - k));
    stroke(cr, 0.8, alpha(kWhite, 0.5 + 0.3 * k));
}

// The shield: a translucent cyan bubble with a hexagon weave and a bright rim.
void shieldBubble(cairo_t* cr, const FrameSpec& f) {
    // The inset of 4 leaves room for the rim's glow inside the frame.
    const double c = f.width / 2, r = f.width / 2 - 4;
    const Rgba cyan = rgb(0x5ff0ff);
    glow(
        cr, 2.5, alpha(cyan, 0.7),
        [&](cairo_t* g) {
            circle(g, c, c, r);
            cairo_set_line_width(g, 3);
            cairo_stroke(g);
        },
        true);
    // The closing true of this fill keeps the circle as the current path, which cairo_clip needs
    // right after.
    circle(cr, c, c, r);
    fillRadial(
        cr, c, c, r,
        {{0, alpha(cyan, 0.0)}, {0.6, alpha(cyan, 0.08)}, {0.9, alpha(cyan, 0.3)}, {1, alpha(cyan, 0.55)}},
        true);
    cairo_save(cr);
    cairo_clip(cr);
    const double s = 7;
    for (int row = -7; row <= 7; ++row)
        for (int col = -7; col <= 7; ++col) {
            // Flat-topped hexagons of side s: columns lie 1.5 s apart, rows sqrt(3) s apart, and
            // odd columns drop half a row. For negative odd columns col % 2 is -1, which still
            // counts as true.
            const double x = c + col * s * 1.5, y = c + row * s * 1.732 + (col % 2 ? s * 0.866 : 0);
            std::vector<std::pair<double, double>> hex;
            for (int i = 0; i < 6; ++i)
                hex.emplace_back(x + std::cos(i * M_PI / 3) * s, y + std::sin(i * M_PI / 3) * s);
            polygon(cr, hex);
        }
    // All cells are stroked as one path, so shared edges do not build up a darker line, and before
    // the restore, while the clip still cuts the weave at the rim.
    stroke(cr, 0.4, alpha(cyan, 0.22));
    cairo_restore(cr);
    circle(cr, c, c, r);
    stroke(cr, 1.2, alpha(lighter(cyan, 0.5), 0.9));
    // Starts afresh so that no line joins an earlier point to the arc. The angles put the
    // highlight at the upper left.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, r - 4, M_PI * 1.1, M_PI * 1.45);
    stroke(cr, 2.0, alpha(kWhite, 0.7));
}

}  // namespace

// Picks the painter by art; an art that is not an effect leaves the context untouched.
void drawEffect(cairo_t* cr, const FrameSpec& f) {
    switch (f.art) {
        case Art::Explosion:
            return explosion(cr, f);
        case Art::HitSpark:
            return hitSpark(cr, f);
        case Art::MuzzleFlash:
            return muzzleFlash(cr, f);
        case Art::LaunchFlash:
            return launchFlash(cr, f);
        case Art::ChargeOrb:
            return chargeOrb(cr, f);
        case Art::ShieldBubble:
            return shieldBubble(cr, f);
        default:
            return;
    }
}

}  // namespace artgen
