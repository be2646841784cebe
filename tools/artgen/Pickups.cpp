// Pickups: chunky hexagonal chips with an ink rim and a white symbol, and gold medals. They
// are larger and flatter than any enemy bullet, carry a symbol, and never glow magenta or
// red, so a player tells "collect" from "dodge" at a glance. Each chip's three frames sweep
// a shine across it; the spinning medal turns like a coin.
#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

using namespace palette;

void hexPath(cairo_t* cr, double cx, double cy, double r) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 6; ++i)
        pts.emplace_back(cx + std::cos(M_PI / 6 + i * M_PI / 3) * r,
                         cy + std::sin(M_PI / 6 + i * M_PI / 3) * r);
    polygon(cr, pts);
}

// The symbols, drawn in white on a chip centred on (c, c).
void symbolNormal(cairo_t* cr, double c) {  // three parallel bolts
    for (int i = -1; i <= 1; ++i)
        roundRect(cr, c + i * 4 - 1.1, c - 6 + std::abs(i) * 2, 2.2, 10 - std::abs(i) * 2, 1.1);
    fillColor(cr, kWhite, true);
    stroke(cr, 0.5, alpha(kInk, 0.6));
}

void symbolSpread(cairo_t* cr, double c) {  // a fan of five pellets
    for (int i = -2; i <= 2; ++i) {
        const double a = i * 0.42;
        circle(cr, c + std::sin(a) * 6.5, c + 3 - std::cos(a) * 6.5, 1.5);
    }
    circle(cr, c, c + 3.5, 1.6);
    fillColor(cr, kWhite, true);
    stroke(cr, 0.5, alpha(kInk, 0.6));
}

void symbolLaser(cairo_t* cr, double c) {  // a beam with a flare
    roundRect(cr, c - 1.6, c - 8, 3.2, 15, 1.6);
    fillColor(cr, kWhite, true);
    stroke(cr, 0.5, alpha(kInk, 0.6));
    star(cr, c, c + 6, 4, 1, 4);
    fillColor(cr, kWhite);
}

void symbolBomb(cairo_t* cr, double c) {
    circle(cr, c - 0.5, c + 1.5, 5.2);
    fillColor(cr, rgb(0x1d1a26), true);
    stroke(cr, 0.9, kWhite);
    circle(cr, c - 2.2, c - 0.2, 1.3);
    fillColor(cr, alpha(kWhite, 0.8));
    cairo_move_to(cr, c + 2.5, c - 2.5);
    cairo_curve_to(cr, c + 4, c - 5, c + 5.5, c - 4.5, c + 6, c - 6.5);
    stroke(cr, 1.0, kWhite);
    star(cr, c + 6.2, c - 7, 2.4, 0.8, 4);
    fillColor(cr, rgb(0xfff2a0));
}

void symbolMissiles(cairo_t* cr, double c) {  // two missiles and a plus
    for (int s : {-1, 1}) {
        const double x = c + s * 3.6;
        cairo_move_to(cr, x, c - 7.5);
        cairo_line_to(cr, x + 1.6, c - 5);
        cairo_line_to(cr, x + 1.6, c + 3);
        cairo_line_to(cr, x + 3, c + 5.5);
        cairo_line_to(cr, x - 3, c + 5.5);
        cairo_line_to(cr, x - 1.6, c + 3);
        cairo_line_to(cr, x - 1.6, c - 5);
        cairo_close_path(cr);
    }
    fillColor(cr, kWhite, true);
    stroke(cr, 0.5, alpha(kInk, 0.6));
}

// A chip: ink rim, coloured bevelled face, symbol, and a shine band at `shine` (0..1).
void chip(cairo_t* cr, double size, Rgba face, double shine, void (*symbol)(cairo_t*, double)) {
    const double c = size / 2, r = size / 2 - 1.5;
    glow(cr, 2.0, alpha(lighter(face, 0.3), 0.55), [&](cairo_t* g) {
        hexPath(g, c, c, r);
        cairo_fill(g);
    });
    hexPath(cr, c, c, r);
    fillColor(cr, kInk, true);
    cairo_new_path(cr);
    hexPath(cr, c, c, r - 1.2);
    fillLinear(cr, c - r, c - r, c + r, c + r,
               {{0, lighter(face, 0.55)}, {0.5, face}, {1, darker(face, 0.45)}}, true);
    stroke(cr, 0.7, alpha(kWhite, 0.85));
    hexPath(cr, c, c, r - 3.6);
    fillLinear(cr, c, c - r, c, c + r, {{0, darker(face, 0.2)}, {1, darker(face, 0.5)}});
    // the moving shine
    cairo_save(cr);
    hexPath(cr, c, c, r - 1.2);
    cairo_clip(cr);
    const double x = -size * 0.4 + shine * size * 1.6;
    polygon(cr, {{x, 0}, {x + 5, 0}, {x - 5, size}, {x - 10, size}});
    fillColor(cr, alpha(kWhite, 0.35));
    cairo_restore(cr);
    symbol(cr, c);
}

void weaponPickup(cairo_t* cr, const FrameSpec& f) {
    const double shine = (f.step - 1) / 2.0;
    switch (f.variant) {
        case 1:
            return chip(cr, f.width, rgb(0x2fbf5a), shine, symbolSpread);  // spread shot
        case 2:
            return chip(cr, f.width, rgb(0x2a9be8), shine, symbolNormal);  // straight shot
        case 3:
            return chip(cr, f.width, rgb(0x8a56e8), shine, symbolLaser);  // laser
        case 4:
            return chip(cr, f.width, rgb(0xe88a1c), shine, symbolBomb);  // bomb
        default:
            return chip(cr, f.width, rgb(0x1fb8c4), shine, symbolMissiles);  // side-missile boost
    }
}

// Medal faces. Looks 1 and 2 spin in 45-degree steps, so they are eight-fold symmetric.
void medalFace(cairo_t* cr, double c, double r, int look) {
    if (look == 1) {  // a silver eight-point star
        star(cr, c, c, r, r * 0.55, 8);
        fillColor(cr, kInk, true);
        cairo_new_path(cr);
        star(cr, c, c, r - 1, r * 0.55 - 0.7, 8);
        fillRadialFocus(cr, c - 2, c - 2, c, c, r, {{0, kWhite}, {0.5, rgb(0xd6e2f2)}, {1, rgb(0x7c8aa6)}});
        circle(cr, c, c, r * 0.32);
        fillColor(cr, rgb(0x9fdcff), true);
        stroke(cr, 0.5, kInk);
        return;
    }
    if (look == 2) {  // a blue gem in a gold octagon
        std::vector<std::pair<double, double>> oct;
        for (int i = 0; i < 8; ++i)
            oct.emplace_back(c + std::cos(M_PI / 8 + i * M_PI / 4) * r,
                             c + std::sin(M_PI / 8 + i * M_PI / 4) * r);
        polygon(cr, oct);
        fillColor(cr, kInk, true);
        cairo_new_path(cr);
        oct.clear();
        for (int i = 0; i < 8; ++i)
            oct.emplace_back(c + std::cos(M_PI / 8 + i * M_PI / 4) * (r - 1),
                             c + std::sin(M_PI / 8 + i * M_PI / 4) * (r - 1));
        polygon(cr, oct);
        fillLinear(cr, c - r, c - r, c + r, c + r, {{0, rgb(0xfff0a0)}, {0.5, kGold}, {1, kGoldDeep}});
        star(cr, c, c, r * 0.62, r * 0.62 * 0.92, 4);
        fillLinear(cr, c - r, c - r, c + r, c + r,
                   {{0, rgb(0xc8f4ff)}, {0.5, rgb(0x3aa8ff)}, {1, rgb(0x1a4aa8)}}, true);
        stroke(cr, 0.5, kInk);
        return;
    }
    // look 0: a gold coin with a star
    circle(cr, c, c, r);
    fillColor(cr, kInk);
    circle(cr, c, c, r - 1);
    fillLinear(cr, c - r, c - r, c + r, c + r, {{0, rgb(0xfff3b0)}, {0.45, kGold}, {1, kGoldDeep}});
    circle(cr, c, c, r - 2.6);
    stroke(cr, 0.6, alpha(kGoldDeep, 0.9));
    star(cr, c, c, r * 0.52, r * 0.22, 5);
    fillColor(cr, rgb(0xfff8d8), true);
    stroke(cr, 0.4, alpha(kGoldDeep, 0.8));
}

void medal(cairo_t* cr, const FrameSpec& f) {
    const double c = f.width / 2;
    glow(cr, 1.5, alpha(kGold, 0.5), [&](cairo_t* g) {
        circle(g, c, c, c - 2);
        cairo_fill(g);
    });
    medalFace(cr, c, c - 2, f.variant);
}

// The coin turning about its vertical axis: 18 frames of one full turn. A coin is thick: seen
// edge-on it is still a gold bar with a bright rim, never a sliver that could pass for a shot,
// and a glint flares as the face turns past the light.
void medalSpin(cairo_t* cr, const FrameSpec& f) {
    const double c = f.width / 2, r = c - 2;
    const double ang = f.step * 2 * M_PI / 18;
    const double sx = std::cos(ang);
    const double width = std::max(0.3, std::abs(sx));
    glow(cr, 1.8, alpha(kGold, 0.6), [&](cairo_t* g) {
        cairo_save(g);
        cairo_translate(g, c, c);
        cairo_scale(g, width, 1);
        circle(g, 0, 0, r);
        cairo_restore(g);
        cairo_fill(g);
    });
    // the rim shows as the coin turns edge-on
    cairo_save(cr);
    cairo_translate(cr, c + (sx >= 0 ? -1 : 1) * (1 - width) * 1.5, c);
    cairo_scale(cr, width, 1);
    circle(cr, 0, 0, r);
    cairo_restore(cr);
    fillLinear(cr, c - r, c - r, c + r, c + r,
               {{0, rgb(0xffe890)}, {0.5, kGoldDeep}, {1, darker(kGoldDeep, 0.3)}}, true);
    stroke(cr, 0.8, kInk);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, width, 1);
    cairo_translate(cr, -c, -c);
    if (sx >= 0) {
        medalFace(cr, c, r, 0);
    } else {  // the back: plain gold with a ring
        circle(cr, c, c, r);
        fillColor(cr, kInk);
        circle(cr, c, c, r - 1);
        fillLinear(cr, c - r, c - r, c + r, c + r,
                   {{0, rgb(0xffe890)}, {0.5, rgb(0xf0b830)}, {1, kGoldDeep}});
        circle(cr, c, c, r * 0.45);
        stroke(cr, 1.0, alpha(rgb(0xfff3b0), 0.9));
    }
    cairo_restore(cr);
    // a glint that travels with the turn, flaring into a star as the face meets the light
    blob(cr, c - sx * r * 0.4, c - r * 0.35, 2.0 * width + 0.5,
         {{0, alpha(kWhite, 0.9)}, {1, alpha(kWhite, 0)}});
    const double flare = std::max(0.0, std::cos(ang - M_PI / 4));
    if (flare > 0.5) {
        star(cr, c - r * 0.45, c - r * 0.5, 2.5 + 3.5 * (flare - 0.5) * 2, 0.6, 4);
        fillColor(cr, alpha(kWhite, 0.95));
    }
}

}  // namespace

void drawPickup(cairo_t* cr, const FrameSpec& f) {
    switch (f.art) {
        case Art::WeaponPickup:
            return weaponPickup(cr, f);
        case Art::Medal:
            return medal(cr, f);
        case Art::MedalSpin:
            return medalSpin(cr, f);
        default:
            return;
    }
}

}  // namespace artgen
