// Bullets: the player's shots are pale and translucent, tinted with their craft's colour;
// enemy bullets are saturated, white-hot in the middle and ringed in ink so they stay the
// most visible thing on screen over any background or explosion. Elongated bullets point up:
// the pools turn them along their flight.
#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

using namespace palette;

// A round enemy bullet: glow, ink ring, coloured rim, white core.
void enemyOrb(cairo_t* cr, double cx, double cy, double r, Rgba color) {
    // The layers go from back to front, each smaller than the last. The coloured disc covers 0.82
    // r, so 0.18 r of ink stays visible around it, 0.63 points for r = 3.5. The glow's callback
    // has to fill its own path on the context it is given.
    glow(cr, r * 0.45, alpha(color, 0.85), [&](cairo_t* g) {
        circle(g, cx, cy, r * 1.05);
        cairo_fill(g);
    });
    circle(cr, cx, cy, r);
    fillColor(cr, alpha(kInk, 0.85));
    circle(cr, cx, cy, r * 0.82);
    fillRadial(cr, cx, cy, r * 0.82,
               {{0, kWhite}, {0.38, lighter(color, 0.55)}, {0.72, color}, {1, darker(color, 0.25)}});
    // A small off-centre highlight, up and to the left.
    circle(cr, cx - r * 0.25, cy - r * 0.28, r * 0.2);
    fillColor(cr, alpha(kWhite, 0.9));
}

// An elongated enemy bullet pointing up: length along y, centred in the frame.
void enemyBolt(cairo_t* cr, double w, double h, double bodyW, double bodyH, Rgba color, bool teardrop) {
    // The frame size only serves to find the centre; the bullet's own size comes from bodyW and
    // bodyH.
    const double cx = w / 2, cy = h / 2, top = cy - bodyH / 2;
    // Builds the outline at a given growth, so the glow (0.4), the ink (0.55) and the body (0)
    // share one form. The body covers all but the outer 0.55 points of ink.
    auto shape = [&](cairo_t* c, double grow) {
        const double bw = bodyW + grow * 2, bh = bodyH + grow * 2;
        if (teardrop) {
            // A point at the top widening into a half circle at the bottom; with y pointing down,
            // an arc from 0 to pi runs through the lowest point. For a 5 by 9.5 body r is 2.5, and
            // the arc's centre lies 2.25 below the middle.
            const double t = cy - bh / 2, r = bw / 2;
            cairo_move_to(c, cx, t);
            cairo_curve_to(c, cx + r * 0.9, t + bh * 0.35, cx + r, cy + bh / 2 - r, cx + r, cy + bh / 2 - r);
            cairo_arc(c, cx, cy + bh / 2 - r, r, 0, M_PI);
            cairo_curve_to(c, cx - r, cy + bh / 2 - r, cx - r * 0.9, t + bh * 0.35, cx, t);
            cairo_close_path(c);
        } else {
            roundRect(c, cx - bw / 2, cy - bh / 2, bw, bh, bw / 2);
        }
    };
    glow(cr, bodyW * 0.45, alpha(color, 0.85), [&](cairo_t* g) {
        shape(g, 0.4);
        cairo_fill(g);
    });
    shape(cr, 0.55);
    fillColor(cr, alpha(kInk, 0.85));
    shape(cr, 0);
    fillLinear(cr, cx - bodyW / 2, 0, cx + bodyW / 2, 0,
               {{0, darker(color, 0.2)}, {0.5, lighter(color, 0.45)}, {1, darker(color, 0.2)}});
    // The white core starts at 12% of the body's length and ends at 84%, so colour remains at both
    // ends. On a 12.5-point bolt that is from 1.5 to 10.5.
    roundRect(cr, cx - bodyW * 0.18, top + bodyH * 0.12, bodyW * 0.36, bodyH * 0.72, bodyW * 0.18);
    fillColor(cr, kWhite);
}

// Player shots: the craft's accent washed out toward white, never fully opaque.
Rgba shotTint(int craft) {
    return lighter(craftAccent(craft), 0.55);
}

void playerShot(cairo_t* cr, const FrameSpec& f) {
    // The variant chooses the craft's tint and the step the shape: 0 a bolt, 1 a needle, anything
    // else a laser segment. Widths are fixed in points, while lengths follow the frame's height.
    const double w = f.width, h = f.height, cx = w / 2, cy = h / 2;
    const Rgba tint = shotTint(f.variant);
    if (f.step == 0) {  // a round-nosed bolt
        glow(cr, 1.4, alpha(tint, 0.55), [&](cairo_t* g) {
            roundRect(g, cx - 2.4, 2, 4.8, h - 4, 2.4);
            cairo_fill(g);
        });
        roundRect(cr, cx - 2.1, 2.2, 4.2, h - 4.4, 2.1);
        // The gradient runs from nose to tail, and the tail drops to 0.15 alpha so the bolt seems
        // to trail off.
        fillLinear(cr, 0, 2, 0, h - 2,
                   {{0, alpha(kWhite, 0.95)}, {0.55, alpha(tint, 0.85)}, {1, alpha(tint, 0.15)}});
        roundRect(cr, cx - 0.8, 3, 1.6, h * 0.5, 0.8);
        fillColor(cr, alpha(kWhite, 0.9));
    } else if (f.step == 1) {  // a small needle for the fanned pellets
        glow(cr, 1.0, alpha(tint, 0.5), [&](cairo_t* g) {
            polygon(g, {{cx, 1}, {cx + 2, cy}, {cx, h - 1}, {cx - 2, cy}});
            cairo_fill(g);
        });
        polygon(cr, {{cx, 1.5}, {cx + 1.6, cy - 1}, {cx + 1, h - 2}, {cx - 1, h - 2}, {cx - 1.6, cy - 1}});
        fillLinear(cr, 0, 1, 0, h - 1,
                   {{0, alpha(kWhite, 0.95)}, {0.6, alpha(tint, 0.8)}, {1, alpha(tint, 0.2)}});
    } else {  // a laser segment, faded at both ends so successive segments blend into a beam
        glow(cr, 2.4, alpha(tint, 0.45), [&](cairo_t* g) {
            roundRect(g, cx - 3.5, 3, 7, h - 6, 3.5);
            cairo_fill(g);
        });
        roundRect(cr, cx - 3, 2, 6, h - 4, 3);
        fillLinear(
            cr, 0, 2, 0, h - 2,
            {{0, alpha(tint, 0)}, {0.15, alpha(tint, 0.7)}, {0.85, alpha(tint, 0.7)}, {1, alpha(tint, 0)}});
        roundRect(cr, cx - 1.1, 4, 2.2, h - 8, 1.1);
        // The white core fades as well, over the first and last fifth of its length; a hard end
        // here would show as a bright notch where segments meet.
        fillLinear(cr, 0, 4, 0, h - 4,
                   {{0, alpha(kWhite, 0)},
                    {0.2, alpha(kWhite, 0.95)},
                    {0.8, alpha(kWhite, 0.95)},
                    {1, alpha(kWhite, 0)}});
    }
}

// The side missile: a small white rocket with the craft's band and a flickering exhaust.
void playerMissile(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, cx = w / 2;
    const Rgba accent = craftAccent(f.variant);
    // The two flame lengths make the exhaust flicker when the frames alternate. The flame starts
    // at y = 15, where the body ends, and is drawn before it.
    const double flame = f.step == 1 ? 7.0 : 4.5;
    glow(cr, 1.4, alpha(lighter(accent, 0.4), 0.7), [&](cairo_t* g) {
        polygon(g, {{cx - 1.6, 15}, {cx + 1.6, 15}, {cx, 15 + flame}});
        cairo_fill(g);
    });
    polygon(cr, {{cx - 1.4, 15}, {cx + 1.4, 15}, {cx, 15 + flame}});
    fillLinear(cr, 0, 15, 0, 15 + flame, {{0, kWhite}, {0.5, lighter(accent, 0.5)}, {1, alpha(accent, 0)}});
    // fins
    polygon(cr, {{cx - 1.8, 10.5}, {cx - 4, 15.5}, {cx - 1.6, 14.5}});
    // Both fins are in the path before it is filled and stroked, so one call colours the pair. The
    // fill keeps the path for the ink line.
    polygon(cr, {{cx + 1.8, 10.5}, {cx + 4, 15.5}, {cx + 1.6, 14.5}});
    fillColor(cr, accent, true);
    stroke(cr, 0.5, kInk);
    // body and nose
    cairo_move_to(cr, cx, 1.2);
    cairo_curve_to(cr, cx + 2, 3, cx + 2, 5, cx + 2, 6);
    cairo_line_to(cr, cx + 2, 15);
    cairo_line_to(cr, cx - 2, 15);
    cairo_line_to(cr, cx - 2, 6);
    cairo_curve_to(cr, cx - 2, 5, cx - 2, 3, cx, 1.2);
    cairo_close_path(cr);
    fillLinear(cr, cx - 2, 0, cx + 2, 0, {{0, rgb(0xf4f7ff)}, {0.6, rgb(0xc5cede)}, {1, rgb(0x7d8aa3)}},
               true);
    stroke(cr, 0.55, kInk);
    cairo_rectangle(cr, cx - 2, 7.5, 4, 1.8);
    fillColor(cr, accent);
}

void defaultShot(cairo_t* cr, const FrameSpec& f) {
    // Half the width serves as both centre coordinates, so the frame has to be square.
    const double c = f.width / 2;
    const Rgba tint = rgb(0xbfe9ff);
    glow(cr, 1.0, alpha(tint, 0.6), [&](cairo_t* g) {
        circle(g, c, c, 2.6);
        cairo_fill(g);
    });
    circle(cr, c, c, 2.2);
    fillRadial(cr, c, c, 2.2, {{0, kWhite}, {0.6, alpha(tint, 0.9)}, {1, alpha(tint, 0.3)}});
}

void spareShot(cairo_t* cr, const FrameSpec& f) {
    const double cx = f.width / 2, cy = f.height / 2;
    const Rgba tint = f.variant == 0 ? rgb(0xd2f4ff) : rgb(0xe6dcff);
    glow(cr, 1.0, alpha(tint, 0.6), [&](cairo_t* g) {
        // The circle is added under a stretched matrix, which is restored before the fill. The
        // path keeps its oval shape while the paint is applied in unstretched coordinates.
        cairo_save(g);
        cairo_translate(g, cx, cy);
        cairo_scale(g, 1, f.height / f.width);
        circle(g, 0, 0, 2.4);
        cairo_restore(g);
        cairo_fill(g);
    });
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, f.height / f.width);
    circle(cr, 0, 0, 2.1);
    cairo_restore(cr);
    // The gradient stays circular and is sized to the longer half-axis of an upright oval. In an 8
    // by 16 frame the radius is 4.2, so the sides, 2.1 from the centre, are still at the 0.5 stop
    // while the tips fade to 0.2 alpha.
    fillRadial(cr, cx, cy, 2.1 * f.height / f.width,
               {{0, kWhite}, {0.5, alpha(tint, 0.9)}, {1, alpha(tint, 0.2)}});
}

void enemyBullet(cairo_t* cr, const FrameSpec& f) {
    // The variant fixes shape, size and colour together. The sizes are in points and don't scale
    // with the frame, so a frame must leave room for its bullet and glow: variant 81 alone has a
    // body 34 points long. An unlisted variant leaves the frame empty.
    const double w = f.width, h = f.height, c = w / 2;
    switch (f.variant) {
        case 1:
            return enemyOrb(cr, c, h / 2, 3.5, kMagenta);
        case 2:
            return enemyBolt(cr, w, h, 3.4, 12.5, kOrange, false);
        case 3:
            return enemyOrb(cr, c, h / 2, 3.5, kHotPink);
        case 4:
            enemyOrb(cr, c, h / 2, 4.2, kViolet);
            // A thin inner ring over the finished orb sets this variant apart from the plain ones.
            circle(cr, c, h / 2, 2.2);
            stroke(cr, 0.6, alpha(lighter(kMagenta, 0.3), 0.9));
            return;
        case 5:
            return enemyBolt(cr, w, h, 5.0, 9.5, kRed, true);
        case 61:
            enemyOrb(cr, c, h / 2, 5.6, rgb(0xd64bff));
            circle(cr, c, h / 2, 3.6);
            stroke(cr, 0.7, alpha(kWhite, 0.6));
            return;
        case 71:
            return enemyBolt(cr, w, h, 2.4, 15.0, rgb(0xff4040), false);
        case 81:
            return enemyBolt(cr, w, h, 3.6, 34.0, kMagenta, false);
        default:
            return;
    }
}

// The enemies' missile points down (its pool leaves it upright): warhead at the bottom,
// exhaust at the top.
void enemyMissile(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height, cx = w / 2;
    // The flame grows upward from about y = 7, so the long one ends at 0.2 and the short one at
    // 2.2. Anything much longer would be cut off by the frame's top.
    const double flame = f.step == 1 ? 7.0 : 5.0;
    glow(cr, 1.6, alpha(kOrange, 0.9), [&](cairo_t* g) {
        polygon(g, {{cx - 2, 7}, {cx + 2, 7}, {cx, 7 - flame}});
        cairo_fill(g);
    });
    polygon(cr, {{cx - 1.8, 7.2}, {cx + 1.8, 7.2}, {cx, 7.2 - flame}});
    fillLinear(cr, 0, 7.2, 0, 7.2 - flame, {{0, kWhite}, {0.45, rgb(0xffd36b)}, {1, alpha(kOrange, 0)}});
    polygon(cr, {{cx - 2.2, 8}, {cx - 4.6, 6.5}, {cx - 4.2, 11}, {cx - 2.2, 12}});
    polygon(cr, {{cx + 2.2, 8}, {cx + 4.6, 6.5}, {cx + 4.2, 11}, {cx + 2.2, 12}});
    fillColor(cr, rgb(0xff5a2a), true);
    stroke(cr, 0.6, kInk);
    // The straight sides are fixed from y = 7 to 17, and the nose tip follows the frame's height.
    // The body overlaps the flame's root at 7.2, which hides the join.
    cairo_move_to(cr, cx - 2.3, 7);
    cairo_line_to(cr, cx + 2.3, 7);
    cairo_line_to(cr, cx + 2.3, 17);
    cairo_curve_to(cr, cx + 2.3, 19.5, cx + 1, h - 1.2, cx, h - 0.8);
    cairo_curve_to(cr, cx - 1, h - 1.2, cx - 2.3, 19.5, cx - 2.3, 17);
    cairo_close_path(cr);
    fillLinear(cr, cx - 2.3, 0, cx + 2.3, 0, {{0, rgb(0x7a1420)}, {0.45, rgb(0xe03a3a)}, {1, rgb(0x5a0c16)}},
               true);
    stroke(cr, 0.6, kInk);
    cairo_rectangle(cr, cx - 2.3, 12, 4.6, 1.6);
    fillColor(cr, rgb(0xffd23a));
    circle(cr, cx, h - 3.5, 0.9);
    fillColor(cr, kWhite);
}

// A player shot pops in a pale ring where it hits.
void shotHit(cairo_t* cr, const FrameSpec& f) {
    // Steps count from 1: steps 1 to 4 give t = 0, 1/3, 2/3 and 1. Over them the ring grows from
    // radius 2.5 to 9 while its alpha drops from 1 to 0.25.
    const double c = f.width / 2, t = (f.step - 1) / 3.0;
    const Rgba tint = rgb(0xbfeaff);
    const double r = 2.5 + t * 6.5, a = 1.0 - t * 0.75;
    glow(
        cr, 1.5, alpha(tint, 0.8 * a),
        [&](cairo_t* g) {
            circle(g, c, c, r);
            cairo_set_line_width(g, 2);
            cairo_stroke(g);
        },
        true);
    circle(cr, c, c, r);
    // The ring thins from 1.8 points to 0.4 as it spreads.
    stroke(cr, 1.4 * (1 - t) + 0.4, alpha(kWhite, a));
    // The central flash shrinks with t and is left out of step 4, where its radius would be 0.
    if (t < 0.7) blob(cr, c, c, 3.5 * (1 - t), {{0, alpha(kWhite, a)}, {1, alpha(tint, 0)}});
    // Six sparks, 60 degrees apart, cross the ring from 0.6 r to just outside it. They share one
    // path, so the single stroke after the loop draws them all.
    for (int i = 0; i < 6; ++i) {
        const double ang = i * M_PI / 3 + 0.3;
        const double r0 = r * 0.6, r1 = r * 1.1 + 1;
        cairo_move_to(cr, c + std::cos(ang) * r0, c + std::sin(ang) * r0);
        cairo_line_to(cr, c + std::cos(ang) * r1, c + std::sin(ang) * r1);
    }
    stroke(cr, 0.7, alpha(tint, a));
}

// The halo the pools stretch under each enemy shot: an almost opaque dark disc that softens to
// nothing well inside the frame's edge, so a stretched halo never shows a hard rim or its
// neighbours on the page.
void bulletHalo(cairo_t* cr, const FrameSpec& f) {
    const double c = f.width / 2;
    // The radius stops 1 point short of the frame's edge and the alpha reaches 0 there, while the
    // inner 55% stays at 0.75 or more.
    blob(cr, c, c, c - 1, {{0, alpha(kInk, 0.85)}, {0.55, alpha(kInk, 0.75)}, {1, alpha(kInk, 0)}});
}

}  // namespace

// Picks the painter by art kind; the variant and step are read by the painters themselves. A kind
// not listed here draws nothing.
void drawBullet(cairo_t* cr, const FrameSpec& f) {
    switch (f.art) {
        case Art::DefaultShot:
            return defaultShot(cr, f);
        case Art::PlayerShot:
            return playerShot(cr, f);
        case Art::PlayerMissile:
            return playerMissile(cr, f);
        case Art::EnemyBullet:
            return enemyBullet(cr, f);
        case Art::EnemyMissile:
            return enemyMissile(cr, f);
        case Art::SpareShot:
            return spareShot(cr, f);
        case Art::ShotHit:
            return shotHit(cr, f);
        case Art::BulletHalo:
            return bulletHalo(cr, f);
        default:
            return;
    }
}

}  // namespace artgen
