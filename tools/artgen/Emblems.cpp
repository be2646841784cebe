/*
 * Paints small two-colour symbols through a table of functions. paintEmblem picks the table row by
 * enum value, moves the origin to the wanted centre, scales 24 design units to the wanted size and
 * calls the row's function, with greyed colours when dimmed. The symbol functions only draw around
 * the c they are given and keep no state.
 */
#include "tools/artgen/Emblems.h"

#include <cmath>

#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

using namespace palette;

// Each symbol is designed about the point (c, c), 24 points across.
void shieldEmblem(cairo_t* cr, double c, Rgba main, Rgba trim) {
    // Runs down the right side to the tip and back up the left with mirrored numbers, so a change
    // on one side needs its twin on the other.
    cairo_move_to(cr, c, c - 11);
    cairo_curve_to(cr, c + 5, c - 8.5, c + 8, c - 9, c + 9.5, c - 9);
    cairo_curve_to(cr, c + 9.5, c + 1, c + 7, c + 7, c, c + 11.5);
    cairo_curve_to(cr, c - 7, c + 7, c - 9.5, c + 1, c - 9.5, c - 9);
    cairo_curve_to(cr, c - 8, c - 9, c - 5, c - 8.5, c, c - 11);
    cairo_close_path(cr);
    fillLinear(cr, c - 9, c - 11, c + 9, c + 11,
               {{0, lighter(main, 0.5)}, {0.5, main}, {1, darker(main, 0.4)}}, true);
    // Outlines the path that the fill kept through its closing true.
    stroke(cr, 1.1, kInk);
    cairo_move_to(cr, c, c - 7);
    cairo_line_to(cr, c, c + 7.5);
    cairo_move_to(cr, c - 6, c - 2);
    cairo_line_to(cr, c + 6, c - 2);
    stroke(cr, 1.8, trim);
}

// One closed outline: over the outer arch, down the right leg, back under the inner arch and down
// the left leg. Radii 8.5 and 3.5 make the band 5 wide, which the tip rectangles match.
void magnetEmblem(cairo_t* cr, double c, Rgba main, Rgba tips) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c - 1, 8.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, c + 8.5, c + 9);
    cairo_line_to(cr, c + 3.5, c + 9);
    cairo_line_to(cr, c + 3.5, c - 1);
    // Runs backwards, from right to left over the top, so that the outline follows the inside of
    // the arch.
    cairo_arc_negative(cr, c, c - 1, 3.5, 2 * M_PI, M_PI);
    cairo_line_to(cr, c - 3.5, c + 9);
    cairo_line_to(cr, c - 8.5, c + 9);
    cairo_close_path(cr);
    fillLinear(cr, c - 9, c - 10, c + 9, c + 9,
               {{0, lighter(main, 0.45)}, {0.5, main}, {1, darker(main, 0.4)}}, true);
    stroke(cr, 1.1, kInk);
    for (int s : {-1, 1}) {
        cairo_rectangle(cr, c + s * 6 - 2.5, c + 5, 5, 4);
        fillColor(cr, tips, true);
        stroke(cr, 0.8, kInk);
    }
}

void bombEmblem(cairo_t* cr, double c, Rgba body, Rgba spark) {
    circle(cr, c - 1, c + 2, 8.5);
    // The focus lies up and left of the centre, which sets the highlight off-centre and makes the
    // disc look round.
    fillRadialFocus(cr, c - 4, c - 1, c - 1, c + 2, 8.5,
                    {{0, lighter(body, 0.5)}, {0.5, body}, {1, darker(body, 0.6)}}, true);
    stroke(cr, 1.1, kInk);
    roundRect(cr, c + 2, c - 9, 5, 5, 1);
    fillColor(cr, greyed(body, 0.25), true);
    stroke(cr, 0.8, kInk);
    cairo_move_to(cr, c + 5.5, c - 8);
    cairo_curve_to(cr, c + 7, c - 11, c + 9, c - 11, c + 10, c - 12.5);
    stroke(cr, 1.0, kInk);
    // Centred at c - 13, above the 12-unit half box, so this symbol needs some spare room at its
    // top right.
    star(cr, c + 10.5, c - 13, 3.4, 1.1, 5);
    fillColor(cr, spark, true);
    stroke(cr, 0.5, kInk);
    circle(cr, c - 4, c - 1, 2);
    fillColor(cr, alpha(kWhite, 0.6));
}

void boostEmblem(cairo_t* cr, double c, Rgba main, Rgba flame) {
    for (int s : {-1, 1}) {
        const double x = c + s * 5;
        cairo_move_to(cr, x, c - 11);
        cairo_line_to(cr, x + 2.8, c - 6.5);
        cairo_line_to(cr, x + 2.8, c + 4);
        cairo_line_to(cr, x + 4.5, c + 7);
        cairo_line_to(cr, x - 4.5, c + 7);
        cairo_line_to(cr, x - 2.8, c + 4);
        cairo_line_to(cr, x - 2.8, c - 6.5);
        cairo_close_path(cr);
        // The gradient runs across the body only, which shades it as a cylinder.
        fillLinear(cr, x - 3, 0, x + 3, 0, {{0, lighter(main, 0.6)}, {0.5, main}, {1, darker(main, 0.35)}},
                   true);
        stroke(cr, 1.0, kInk);
        polygon(cr, {{x - 2, c + 7.5}, {x + 2, c + 7.5}, {x, c + 12}});
        fillColor(cr, flame);
    }
    // The arrow comes after both rockets and overlaps them.
    polygon(
        cr,
        {{c, c - 4}, {c + 3, c}, {c + 1.2, c}, {c + 1.2, c + 5}, {c - 1.2, c + 5}, {c - 1.2, c}, {c - 3, c}});
    fillColor(cr, kWhite, true);
    stroke(cr, 0.6, kInk);
}

void heartEmblem(cairo_t* cr, double c, Rgba main, Rgba shine) {
    cairo_move_to(cr, c, c + 10);
    // Left half upward from the bottom tip, then the right half with mirrored numbers.
    cairo_curve_to(cr, c - 6, c + 5, c - 11, c + 1, c - 11, c - 4);
    cairo_curve_to(cr, c - 11, c - 9, c - 6, c - 11, c - 3, c - 10);
    cairo_curve_to(cr, c - 1.5, c - 9.5, c - 0.5, c - 8.5, c, c - 7);
    cairo_curve_to(cr, c + 0.5, c - 8.5, c + 1.5, c - 9.5, c + 3, c - 10);
    cairo_curve_to(cr, c + 6, c - 11, c + 11, c - 9, c + 11, c - 4);
    cairo_curve_to(cr, c + 11, c + 1, c + 6, c + 5, c, c + 10);
    cairo_close_path(cr);
    fillLinear(cr, c - 11, c - 11, c + 11, c + 10,
               {{0, lighter(main, 0.45)}, {0.5, main}, {1, darker(main, 0.45)}}, true);
    stroke(cr, 1.1, kInk);
    cairo_move_to(cr, c - 7, c - 5);
    cairo_curve_to(cr, c - 7, c - 7.5, c - 5, c - 8.5, c - 3.5, c - 8);
    stroke(cr, 1.4, alpha(shine, 0.85));
}

// One table row: the painter and the two colours it receives as third and fourth arguments.
struct Look {
    void (*draw)(cairo_t*, double, Rgba, Rgba);
    Rgba main, trim;
};

// Rows follow the order of enum Emblem, whose value is the index. A new enumerator needs a row
// here, or the lookup runs past the end.
const Look kLooks[5] = {
    {shieldEmblem, rgb(0x6ff0ff), rgb(0xffffff)}, {magnetEmblem, rgb(0xff4a4a), rgb(0xe8eef8)},
    {bombEmblem, rgb(0x3a3446), rgb(0xffe27a)},   {boostEmblem, rgb(0xe8f2ff), rgb(0xffb03a)},
    {heartEmblem, rgb(0xff3d5e), rgb(0xffffff)},
};

}  // namespace

void paintEmblem(cairo_t* cr, Emblem emblem, double cx, double cy, double size, bool dim) {
    const Look& look = kLooks[static_cast<int>(emblem)];
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Line widths scale as well: at size 48 a 1.1 outline becomes 2.2.
    cairo_scale(cr, size / 24.0, size / 24.0);
    // The origin already sits on the centre, hence c = 0.
    look.draw(cr, 0, dim ? greyed(look.main) : look.main, dim ? greyed(look.trim, 0.1) : look.trim);
    cairo_restore(cr);
}

}  // namespace artgen
