// The head-up display: the four tool buttons (a lit face, a dimmed face the cooldown sweeps
// over, and an empty face that asks to buy more), the weapon notice, pause, score star, count
// badge and the progress bar used for every health bar in the game.
#include <cmath>

#include "tools/artgen/Emblems.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

using namespace palette;

// One tool's colour and symbol. The dimmed and empty faces have no entry of their own, because
// toolIcon() derives them from this same face colour.
struct ToolLook {
    Rgba face;
    Emblem emblem;
};

// Indexed by the frame's variant, in the order hudAtlas() lists its tool file names. Reordering
// one list alone would draw a tool's emblem into another tool's image.
const ToolLook kTools[4] = {
    {rgb(0x1d7fb8), Emblem::Shield},
    {rgb(0xb83a3a), Emblem::Magnet},
    {rgb(0xc87a16), Emblem::Bomb},
    {rgb(0x168f7e), Emblem::Boost},
};

// Leaves a 4 point margin on each side, so the rim of toolBase() stays visible when both are
// stacked. In a 40 point frame the face runs from 4 to 36.
void face(cairo_t* cr, double size, Rgba color) {
    roundRect(cr, 4, 4, size - 8, size - 8, 8);
    fillLinear(cr, 4, 4, size - 4, size - 4,
               {{0, lighter(color, 0.35)}, {0.5, color}, {1, darker(color, 0.45)}}, true);
    stroke(cr, 0.9, kInk);
    // A gloss over the upper part, fading to fully transparent so that its lower edge does not
    // show. It comes after the ink outline and is inset further to stay inside it.
    roundRect(cr, 6, 5.5, size - 12, (size - 8) * 0.42, 6);
    fillLinear(cr, 0, 5, 0, size * 0.5, {{0, alpha(kWhite, 0.35)}, {1, alpha(kWhite, 0.0)}});
}

void toolIcon(cairo_t* cr, const FrameSpec& f) {
    // The modulo keeps a variant above 3 inside the four-entry table.
    const ToolLook& t = kTools[f.variant % 4];
    const double s = f.width, c = s / 2;
    if (f.step == 0) {
        face(cr, s, t.face);
        paintEmblem(cr, t.emblem, c, c, 24);
        return;
    }
    face(cr, s, greyed(t.face, -0.05));
    paintEmblem(cr, t.emblem, c, c, 24, true);
    if (f.step == 2) {  // empty: a green plus asks to buy more
        // The veil repeats the outline used by face() and is painted after the emblem, so it
        // darkens both. The plus comes later and keeps its full brightness.
        roundRect(cr, 4, 4, s - 8, s - 8, 8);
        fillColor(cr, alpha(kInk, 0.35));
        // In a 40 point frame the disc is centred on (30, 30) with radius 7. It reaches 37, one
        // point past the face, and its outline still fits in the frame.
        circle(cr, s - 10, s - 10, 7);
        fillLinear(cr, s - 17, s - 17, s - 3, s - 3,
                   {{0, lighter(kUiGreen, 0.4)}, {1, darker(kUiGreen, 0.35)}}, true);
        stroke(cr, 1.0, kInk);
        // Both bars of the plus are separate subpaths of one path, so a single stroke paints them.
        cairo_move_to(cr, s - 14, s - 10);
        cairo_line_to(cr, s - 6, s - 10);
        cairo_move_to(cr, s - 10, s - 14);
        cairo_line_to(cr, s - 10, s - 6);
        stroke(cr, 2.2, kWhite);
    }
}

// The plate every tool button sits on.
void toolBase(cairo_t* cr, const FrameSpec& f) {
    const double s = f.width;
    // The glow callback draws on the context it is given, so the outline is built there and then
    // again on cr. The plate is painted afterwards and hides the inner half of the glow.
    glow(cr, 1.5, alpha(kUiCyan, 0.45), [&](cairo_t* g) {
        roundRect(g, 1.5, 1.5, s - 3, s - 3, 10);
        cairo_set_line_width(g, 2);
        cairo_stroke(g);
    });
    roundRect(cr, 1.5, 1.5, s - 3, s - 3, 10);
    fillLinear(cr, 0, 0, 0, s, {{0, rgb(0x23406e, 0.92)}, {1, rgb(0x0c1630, 0.92)}}, true);
    // The trailing true keeps the path for the next call. The wide ink line goes down first and
    // the thin cyan line is laid along its middle, so swapping them would bury the cyan.
    stroke(cr, 1.6, kInk, true);
    stroke(cr, 0.8, alpha(kUiCyan, 0.8));
}

void tipWeapon(cairo_t* cr, const FrameSpec& f) {
    const double s = f.width, c = s / 2;
    // Unlike the tool icons, this picture brings its own plate, so it is complete without a
    // separate base image.
    toolBase(cr, f);
    face(cr, s, rgb(0xd8821a));
    for (int i = 0; i < 3; ++i) {
        // The chevrons are laid from the bottom up. At size 40 they sit at y 27, 20.5 and 14, and
        // as each band is 3.5 points thick, 3 points stay free between neighbours before the
        // outlines.
        const double y = c + 7 - i * 6.5;
        polygon(
            cr,
            {{c - 9, y + 3}, {c, y - 5}, {c + 9, y + 3}, {c + 9, y + 6.5}, {c, y - 1.5}, {c - 9, y + 6.5}});
        fillLinear(cr, 0, y - 5, 0, y + 6, {{0, kWhite}, {1, rgb(0xffe08a)}}, true);
        stroke(cr, 0.8, kInk);
    }
}

void tipCover(cairo_t* cr, const FrameSpec& f) {
    const double s = f.width;
    // Same rectangle and corner radius as toolBase(), so the cover matches the plate to its
    // corners. Change both together.
    roundRect(cr, 1.5, 1.5, s - 3, s - 3, 10);
    fillColor(cr, alpha(rgb(0x05070f), 0.6));
}

void pauseButton(cairo_t* cr, const FrameSpec& f) {
    const double s = f.width, c = s / 2;
    circle(cr, c, c, c - 1.5);
    fillLinear(cr, 0, 0, 0, s, {{0, rgb(0x2c5a94, 0.9)}, {1, rgb(0x0d1a38, 0.9)}}, true);
    stroke(cr, 1.6, kInk, true);
    stroke(cr, 0.8, alpha(kUiCyan, 0.85));
    // Step 0 builds two bars and any other step a triangle. Either shape is only laid into the
    // path here, and the shared fill and stroke below paint it.
    if (f.step == 0) {
        for (int sx : {-1, 1})
            roundRect(cr, c + sx * 4 - 2, c - 6.5, 4, 13, 1.2);
    } else {
        // The triangle reaches 4 points left and 7 right of the centre, which puts its centre of
        // mass almost exactly on the middle of the disc.
        polygon(cr, {{c - 4, c - 7}, {c + 7, c}, {c - 4, c + 7}});
    }
    fillColor(cr, kWhite, true);
    stroke(cr, 0.7, kInk);
}

void scoreStar(cairo_t* cr, const FrameSpec& f) {
    const double c = f.width / 2;
    glow(cr, 1.2, alpha(kGold, 0.6), [&](cairo_t* g) {
        // For a 20 point frame the outer radius is 9 and the inner 4.05 around (10, 10.5), which
        // leaves room for the outline. The glow and the star must use the same numbers to line up.
        star(g, c, c + 0.5, c - 1, (c - 1) * 0.45, 5);
        cairo_fill(g);
    });
    star(cr, c, c + 0.5, c - 1, (c - 1) * 0.45, 5);
    fillLinear(cr, 0, 0, 0, f.height, {{0, rgb(0xfff3a8)}, {0.5, kGold}, {1, kGoldDeep}}, true);
    stroke(cr, 1.0, kInk);
}

void countBadge(cairo_t* cr, const FrameSpec& f) {
    // A radius of half the height turns both ends into half circles.
    roundRect(cr, 0.8, 0.8, f.width - 1.6, f.height - 1.6, (f.height - 1.6) / 2);
    fillLinear(cr, 0, 0, 0, f.height, {{0, rgb(0xff6a5a)}, {1, rgb(0xc01c2a)}}, true);
    stroke(cr, 1.0, kInk, true);
    stroke(cr, 0.5, alpha(kWhite, 0.8));
}

void progressTrack(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    roundRect(cr, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2);
    fillLinear(cr, 0, 0, 0, h, {{0, rgb(0x05080f, 0.9)}, {1, rgb(0x1c2740, 0.9)}}, true);
    stroke(cr, 1.0, kInk, true);
    stroke(cr, 0.5, alpha(rgb(0x6f8ab8), 0.8));
}

// Inset by 1.5 where progressTrack() uses 0.5. With both frames the same size and laid over each
// other, a rim of the track remains around the fill.
void progressFill(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    roundRect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2);
    fillLinear(cr, 0, 1.5, 0, h - 1.5, {{0, rgb(0xb8ff7a)}, {0.45, rgb(0x4fe05a)}, {1, rgb(0x1f8a3a)}});
    roundRect(cr, 3, 2.2, w - 6, (h - 3) * 0.35, (h - 3) * 0.17);
    fillColor(cr, alpha(kWhite, 0.5));
}

}  // namespace

// Anything that is not a head-up display picture falls to the default and draws nothing, so a new
// kind needs a case here as well as a frame in the manifest.
void drawHud(cairo_t* cr, const FrameSpec& f) {
    switch (f.art) {
        case Art::ToolBase:
            return toolBase(cr, f);
        case Art::ToolIcon:
            return toolIcon(cr, f);
        case Art::TipWeapon:
            return tipWeapon(cr, f);
        case Art::TipCover:
            return tipCover(cr, f);
        case Art::PauseButton:
            return pauseButton(cr, f);
        case Art::ScoreStar:
            return scoreStar(cr, f);
        case Art::CountBadge:
            return countBadge(cr, f);
        case Art::ProgressTrack:
            return progressTrack(cr, f);
        case Art::ProgressFill:
            return progressFill(cr, f);
        default:
            return;
    }
}

}  // namespace artgen
