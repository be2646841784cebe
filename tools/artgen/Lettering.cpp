// Pictures made of letters: the title in English and Chinese, the publisher's logo, "HP",
// the boss warning, the version badge and the bitmap-font digit strips. Letters get the
// game's treatment: an ink outline, a gradient face and a soft glow.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/Families.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Text.h"

namespace artgen {

namespace {

using namespace palette;

// Lays the text's outline into cr's path, centred on (cx, cy), squeezed to `maxWidth`, with an
// optional forward slant.
void headline(cairo_t* cr, Font font, double size, const std::string& text, double cx, double cy,
              double maxWidth, double slant) {
    // Text is only ever narrowed, never widened: ink 350 wide with a limit of 280 gives 0.8, while
    // ink 200 wide stays at 1.
    const TextSize t = measureText(font, size, text);
    const double squeeze = t.inkWidth > maxWidth ? maxWidth / t.inkWidth : 1.0;
    cairo_save(cr);
    cairo_matrix_t m;
    // This maps x to squeeze * x - slant * y + cx and leaves y unscaled. As y grows downwards, the
    // tops of letters move right: at slant 0.18 a point 20 above the centre shifts by 3.6. The
    // slant is added after the squeeze, so slanted text can end slightly wider than maxWidth.
    cairo_matrix_init(&m, squeeze, 0, -slant, 1, cx, cy);
    cairo_transform(cr, &m);
    textPathCentred(cr, font, size, text, 0, 0);
    // unused
    cairo_restore(cr);
}

// Ink outline, gradient face and a thin light edge for the current path.
void inkedLetters(cairo_t* cr, double top, double bottom, double outline, std::initializer_list<Stop> face,
                  Rgba edge) {
    // The outline is centred on the letter edge and the face then covers its inner half, so a
    // width of 7 shows 3.5 points of ink outside the letters. Filling first would let the ink eat
    // into thin strokes.
    stroke(cr, outline, kInk, true);
    fillLinear(cr, 0, top, 0, bottom, face, true);
    // The light edge scales with the outline but stays visible on small text: 7 gives 1.05, while
    // 2.6 would give 0.39 and is raised to 0.5. This last stroke does not keep the path.
    stroke(cr, std::max(0.5, outline * 0.15), edge);
}

// The pointed ends reach 8 points beyond w on both sides, so a ribbon 150 wide covers 166 points
// in total.
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgba edge) {
    polygon(cr, {{cx - w / 2 - 8, cy},
                 {cx - w / 2, cy - h / 2},
                 {cx + w / 2, cy - h / 2},
                 {cx + w / 2 + 8, cy},
                 {cx + w / 2, cy + h / 2},
                 {cx - w / 2, cy + h / 2}});
    fillLinear(cr, 0, cy - h / 2, 0, cy + h / 2, {{0, rgb(0x1a2c58)}, {1, rgb(0x0a1430)}}, true);
    stroke(cr, 2.0, kInk, true);
    stroke(cr, 1.0, edge);
}

void title(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, cx = w / 2;
    // Only variant 1 selects the Chinese text. Every other value draws the Latin title, and the
    // emblem and ribbon are the same for both.
    const bool chinese = f.variant == 1;
    // the wing emblem behind the name
    glow(cr, 5, alpha(rgb(0x2fa8ff), 0.6), [&](cairo_t* g) {
        // The same six points are repeated for the solid emblem below, so an edit to one outline
        // must be made in both or the glow will no longer follow the shape.
        polygon(g, {{cx, 14}, {cx + 124, 58}, {cx + 44, 54}, {cx, 92}, {cx - 44, 54}, {cx - 124, 58}});
        cairo_set_line_width(g, 3);
        cairo_stroke(g);
    });
    polygon(cr, {{cx, 14}, {cx + 124, 58}, {cx + 44, 54}, {cx, 92}, {cx - 44, 54}, {cx - 124, 58}});
    fillLinear(cr, 0, 14, 0, 92, {{0, rgb(0x3a78c8)}, {0.6, rgb(0x173066)}, {1, rgb(0x0c1838)}}, true);
    stroke(cr, 2.2, kInk, true);
    stroke(cr, 1.0, alpha(kUiCyan, 0.9));
    // The sign mirrors each rib about cx, so one set of offsets serves both wings.
    for (int s : {-1, 1}) {  // wing ribs
        cairo_move_to(cr, cx + s * 30, 30);
        cairo_line_to(cr, cx + s * 112, 57);
        stroke(cr, 0.8, alpha(kUiCyan, 0.5));
    }
    const double nameY = 70;
    if (chinese)
        headline(cr, Font::Chinese, 62, "泽弗拉克", cx, nameY, 270, 0.12);
    else
        headline(cr, Font::Latin, 62, "ZEPHRAK", cx, nameY, 280, 0.18);
    // The glow strokes on its own context, so the name is copied out and appended there. The path
    // on cr stays in place, and inkedLetters() below depends on it. The copy belongs to this
    // function and may be freed only after the glow has used it.
    cairo_path_t* name = cairo_copy_path(cr);
    glow(cr, 6, alpha(rgb(0x4fd8ff), 0.8), [&](cairo_t* g) {
        cairo_append_path(g, name);
        cairo_set_line_width(g, 6);
        cairo_stroke(g);
    });
    cairo_path_destroy(name);
    // The gradient spans 26 points either side of the name's centre. The close stops at 0.45 and
    // 0.55 make a sharp change of tone across the middle of the letters.
    inkedLetters(cr, nameY - 26, nameY + 26, 7,
                 {{0, kWhite}, {0.45, rgb(0xbff4ff)}, {0.55, rgb(0x5fd0ff)}, {1, rgb(0x1f6fd8)}},
                 alpha(kWhite, 0.9));
    // the subtitle on a ribbon
    const double ry = 122;
    // The ribbon is painted before its text and consumes its own path, so the subtitle starts with
    // a clean one. The text limits of 130 and 136 stay inside the ribbon's straight part of 150.
    ribbon(cr, cx, ry, 150, 24, kUiOrange);
    if (chinese)
        headline(cr, Font::Chinese, 17, "星际突击", cx, ry, 130, 0);
    else
        headline(cr, Font::Latin, 14, "STAR ASSAULT", cx, ry, 136, 0.1);
    inkedLetters(cr, ry - 8, ry + 8, 2.4, {{0, rgb(0xfff2c0)}, {1, kUiOrange}}, alpha(kWhite, 0.6));
}

void versionBadge(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    roundRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    fillColor(cr, alpha(rgb(0x0a1430), 0.75), true);
    stroke(cr, 0.8, alpha(kUiCyan, 0.6));
    // The limit of w - 10 keeps the text clear of the rounded ends. It gets a plain fill, not the
    // inked treatment.
    headline(cr, Font::Latin, 10, "v1.0", w / 2, h / 2, w - 10, 0);
    fillColor(cr, alpha(rgb(0xbfd8ff), 0.9));
}

// The publisher's mark on the white launch screen.
void logo(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    // In a 240 by 120 frame the disc is centred on (52, 56) and spans x 22 to 82. The wordmark is
    // centred on 157.2 and at most 136 wide, so it starts no further left than 89.2 and clears the
    // mark.
    const double mx = 52, my = h / 2 - 4;
    const Rgba navy = rgb(0x14285a), orange = rgb(0xff8a1c);
    circle(cr, mx, my, 30);
    fillLinear(cr, mx - 30, my - 30, mx + 30, my + 30, {{0, rgb(0x2f5fb8)}, {1, navy}}, true);
    stroke(cr, 2, navy);
    // The white circle turns the disc into a ring, so it has to follow the disc. The orange tail
    // and the small star are painted over both.
    circle(cr, mx, my, 17);
    fillColor(cr, kWhite);
    polygon(cr, {{mx + 6, my + 6}, {mx + 30, my + 24}, {mx + 24, my + 30}});
    fillColor(cr, orange, true);
    stroke(cr, 1.2, navy);
    star(cr, mx + 12, my - 12, 7, 2.2, 4);
    fillColor(cr, orange);
    headline(cr, Font::Latin, 40, "QUARLO", w * 0.655, my - 2, 136, 0);
    fillColor(cr, navy);
    headline(cr, Font::Latin, 13, "G  A  M  E  S", w * 0.655, my + 30, 110, 0);
    fillColor(cr, orange);
}

void hpLabel(cairo_t* cr, const FrameSpec& f) {
    // The limit leaves 1.5 points on each side, just over the 1.3 that half of the 2.6 outline
    // needs. The slant adds a little to that.
    headline(cr, Font::Latin, 12, "HP", f.width / 2, f.height / 2, f.width - 3, 0.12);
    inkedLetters(cr, 1, f.height - 1, 2.6, {{0, kWhite}, {1, rgb(0xff8a8a)}}, alpha(kWhite, 0.8));
}

void warningText(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    for (int s : {-1, 1})
        for (int i = 0; i < 2; ++i) {
            // Two chevrons stand at each end and point outwards. In a 200 point frame the left
            // pair covers x 8 to 29 and the right pair 171 to 192. The text limit of w - 64 is
            // 136, from 32 to 168, so moving the chevrons inwards needs a smaller limit.
            const double x = s < 0 ? 12 + i * 9 : w - 12 - i * 9;
            polygon(cr, {{x - s * 4, h / 2 - 9},
                         {x + s * 4, h / 2},
                         {x - s * 4, h / 2 + 9},
                         {x - s * 8, h / 2 + 9},
                         {x, h / 2},
                         {x - s * 8, h / 2 - 9}});
            fillColor(cr, rgb(0xffd23a), true);
            stroke(cr, 1.0, kInk);
        }
    headline(cr, Font::Latin, 26, "WARNING", w / 2, h / 2, w - 64, 0.15);
    // Copied for the glow and freed after it, as in title(); the original path on cr is what gets
    // inked below.
    cairo_path_t* p = cairo_copy_path(cr);
    glow(cr, 4, alpha(kRed, 0.9), [&](cairo_t* g) {
        cairo_append_path(g, p);
        cairo_set_line_width(g, 5);
        cairo_stroke(g);
    });
    cairo_path_destroy(p);
    inkedLetters(cr, h / 2 - 10, h / 2 + 10, 4,
                 {{0, rgb(0xfff2a0)}, {0.5, rgb(0xff8a2a)}, {1, rgb(0xe02020)}}, alpha(kWhite, 0.85));
}

// Char-map strips: fixed cells, glyphs '.', '/', '0'..'9' in ASCII order.
void numberStrip(cairo_t* cr, const FrameSpec& f) {
    // The characters have consecutive codes starting at '.' (46), so a cell's index is the code
    // minus 46: '7' is 55 and lands in cell 9. Adding or removing a glyph changes the cell width
    // and must keep the codes unbroken.
    const std::string glyphs = "./0123456789";
    const double cellW = f.width / glyphs.size(), cellH = f.height;
    const bool green = f.variant == 0;
    const double size = green ? 15.0 : 7.2;
    const TextSize zero = measureText(Font::Latin, size, "0");
    // One factor, taken from the zero, serves all glyphs, so the digits keep matching proportions.
    // The 120 point strip has cells of 10, which leaves 7 for the zero; the 60 point strip has
    // cells of 5 and leaves 4.2.
    const double squeeze =
        std::min(1.0, (cellW - (green ? 3.0 : 0.8)) / zero.inkWidth);  // room for the outline
    // Centres the height of the zero in the cell: with a cell of 14 and an ascent of 10 the
    // baseline is at 12, leaving 2 points above and below. All glyphs share it, so '.' sits low as
    // it should.
    const double baseline = (cellH + zero.ascent) / 2;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const std::string g(1, glyphs[i]);
        const TextSize t = measureText(Font::Latin, size, g);
        cairo_save(cr);
        cairo_translate(cr, cellW * (i + 0.5), baseline);
        cairo_scale(cr, squeeze, 1);
        // Moves the middle of the glyph's ink to the origin, which the translation put at the cell
        // centre. The squeeze then works about that centre and cannot push a glyph sideways.
        textPath(cr, Font::Latin, size, g, -t.inkLeft - t.inkWidth / 2, 0);
        cairo_restore(cr);
    }
    // The loop only gathered outlines, so one stroke and one fill paint the whole strip and every
    // digit gets the same gradient. The black strip has no outline, as its cells are just 5 points
    // wide.
    if (green) {
        stroke(cr, 1.8, kInk, true);
        fillLinear(cr, 0, baseline - zero.ascent, 0, baseline,
                   {{0, kWhite}, {0.5, rgb(0xd8ffd0)}, {1, rgb(0x7fe88a)}});
    } else {
        fillColor(cr, rgb(0x000000));
    }
}

}  // namespace

// Each case paints a complete picture, and a kind not listed here draws nothing.
void drawLettering(cairo_t* cr, const FrameSpec& f) {
    switch (f.art) {
        case Art::Title:
            return title(cr, f);
        case Art::VersionBadge:
            return versionBadge(cr, f);
        case Art::Logo:
            return logo(cr, f);
        case Art::HpLabel:
            return hpLabel(cr, f);
        case Art::WarningText:
            return warningText(cr, f);
        case Art::NumberStrip:
            return numberStrip(cr, f);
        default:
            return;
    }
}

}  // namespace artgen
