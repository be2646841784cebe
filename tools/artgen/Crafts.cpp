// The player's ten crafts. Each is built from the same parts (fuselage, wings, nacelles,
// cockpit, engines) in its own shape and colours, drawn in a 56 x 76 point box facing up with
// its centre at (28, 38). Light silver hulls with one accent colour keep them apart from the
// dark, red-lit enemies. The four flight frames flicker the engines.
#include <cmath>
#include <vector>

#include "tools/artgen/Families.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

using namespace palette;
using Points = std::vector<std::pair<double, double>>;

// The wing kind also decides which crafts get pods (podOffsets) and fins (finPaths), so a new kind
// needs a case in wingShapes and perhaps an entry in those two.
enum class Wing { Delta, Canard, Forward, Chevron, TwinBoom, FinnedDelta, Crescent, Cross, Heavy, Layered };

// One row of the design table. Lengths are in points of the 56 x 76 box: bodyW is measured from
// the axis, while noseY and tailY are absolute y positions, with y growing downward.
struct CraftDesign {
    Rgba hull, trim, accent;
    Wing wing;
    // One and two have their own layouts in engineOffsets; any other number gives three engines.
    int engines;
    double bodyW;  // half width of the fuselage
    double noseY;  // nose tip
    double tailY;  // rear of the fuselage, where the nozzles sit
    int cockpit;   // 0 teardrop, 1 long framed canopy, 2 twin seats
    int decal;     // 0 centre stripe, 1 chevrons, 2 twin stripes, 3 painted nose
};

// Rows are in craft order, starting with craft 1. The table is static, so the returned reference
// stays valid after the call.
const CraftDesign& design(int craft) {
    static const CraftDesign designs[kCraftCount] = {
        {rgb(0xe2e9f5), rgb(0x6f81a3), rgb(0x36d4ff), Wing::Delta, 1, 6.5, 3, 62, 0, 0},
        {rgb(0xe6e9ef), rgb(0x7b7f93), rgb(0xff9b2e), Wing::Canard, 2, 7.0, 4, 61, 1, 1},
        {rgb(0xdde8e2), rgb(0x5f7c72), rgb(0x52f08a), Wing::Forward, 1, 6.0, 2, 62, 0, 2},
        {rgb(0xbcc3d8), rgb(0x4f5774), rgb(0xa77bff), Wing::Chevron, 2, 7.0, 6, 60, 2, 1},
        {rgb(0xe9e6dc), rgb(0x7f775d), rgb(0xffd23f), Wing::TwinBoom, 2, 5.5, 3, 60, 1, 3},
        {rgb(0xe4e2e6), rgb(0x7e6a75), rgb(0xff5468), Wing::FinnedDelta, 2, 7.5, 3, 61, 0, 1},
        {rgb(0xdbe9ea), rgb(0x5b7b80), rgb(0x2fe6c8), Wing::Crescent, 1, 6.5, 4, 62, 2, 2},
        {rgb(0xeee3ee), rgb(0x86678a), rgb(0xff6ad5), Wing::Cross, 2, 6.0, 3, 61, 1, 0},
        {rgb(0xd7def0), rgb(0x56638d), rgb(0x5b8cff), Wing::Heavy, 3, 8.5, 5, 61, 2, 3},
        {rgb(0xf6f4ee), rgb(0x8a7d5c), rgb(0xffc23a), Wing::Layered, 3, 7.5, 2, 62, 1, 1},
    };
    // Craft numbers count from 1 and are clamped to the table: 0 or less gives the first row, 10
    // the last, and 11 the last as well, so the index stays in range.
    const int i = craft < 1 ? 0 : (craft > kCraftCount ? kCraftCount - 1 : craft - 1);
    return designs[i];
}

// The x of the centre line in the 56 wide box; offsets from it are mirrored to give the left and
// right halves.
constexpr double kAxis = 28;

// Right-half wing outlines (offset from the axis, y), mirrored for the left wing.
std::vector<Points> wingShapes(const CraftDesign& d) {
    // Wing roots start 0.8 inside the fuselage's half width, so the body, painted later, covers
    // the joint. For a bodyW of 6.5 the root is at 5.7.
    const double b = d.bodyW - 0.8;
    // Point order matters, because wings takes the first two points of an outline as its leading
    // edge and the last two as its trailing edge. For Delta these are (5.7, 28) to (25.5, 53) and
    // (6.7, 56) to (24.5, 57). The main wing must be the first outline, since that is the one
    // given the wingtip light; later outlines are painted over earlier ones.
    switch (d.wing) {
        case Wing::Delta:
            return {{{b, 28}, {25.5, 53}, {24.5, 57}, {b + 1, 56}}};
        case Wing::Canard:
            return {{{b, 35}, {25.5, 49}, {25.5, 55}, {b + 1, 56}},
                    {{b, 20}, {12.5, 27}, {12, 30}, {b + 0.5, 30}}};
        case Wing::Forward:
            return {{{b, 46}, {24.5, 30}, {26.5, 35}, {b + 1, 57}}, {{b, 54}, {13, 60}, {b + 1, 61}}};
        case Wing::Chevron:
            return {{{b, 18}, {27, 48}, {23.5, 57}, {14, 51}, {b + 1, 57}}};
        case Wing::TwinBoom:
            // The wing is split around the pod. The pod at 19 covers offsets 16.4 to 21.6, so it
            // hides both the inner panel's end at 17 and the outer panel's start at 20.5.
            return {{{b, 33}, {17, 35}, {17, 47}, {b + 1, 50}}, {{20.5, 40}, {27, 47}, {27, 52}, {20.5, 51}}};
        case Wing::FinnedDelta:
            return {{{b, 26}, {26.5, 51}, {26, 56}, {b + 1, 57}}};
        case Wing::Crescent:
            return {{{b, 30}, {18, 34}, {26, 42}, {27, 52}, {22, 47}, {14, 48}, {b + 1, 52}}};
        case Wing::Cross:
            return {{{b, 30}, {23, 20}, {25.5, 23}, {b + 1, 38}},
                    {{b, 44}, {25.5, 57}, {23, 61}, {b + 1, 55}}};
        case Wing::Heavy:
            return {{{b, 29}, {26.5, 36}, {26.5, 52}, {23, 55}, {b + 1, 56}}};
        case Wing::Layered:
            return {{{b, 36}, {27, 54}, {25, 58}, {b + 1, 58}}, {{b, 24}, {19, 38}, {18, 42}, {b + 0.5, 40}}};
    }
    return {};
}

// Adds one wing to the current path without painting it. The side is 1 for the right wing and -1
// for the left; its sign does the mirroring.
void wingPath(cairo_t* cr, const Points& half, int side) {
    Points pts;
    for (const auto& [x, y] : half)
        pts.emplace_back(kAxis + side * x, y);
    polygon(cr, pts);
}

// The fuselage as a smooth closed outline.
void bodyPath(cairo_t* cr, const CraftDesign& d) {
    const double w = d.bodyW, n = d.noseY, t = d.tailY;
    // Half the outline from nose to tail. The points at y 32 and 46 are fixed while the others
    // follow the nose and tail, so noseY + 16 must stay above the first and tailY - 3 below the
    // second. The table's values, noses at 2 to 6 and tails at 60 to 62, keep that order.
    Points right = {{0, n},         {w * 0.42, n + 6}, {w * 0.78, n + 16}, {w, 32},
                    {w * 0.98, 46}, {w * 0.8, t - 3},  {w * 0.55, t}};
    Points pts;
    for (const auto& [x, y] : right)
        pts.emplace_back(kAxis + x, y);
    // Walks back up the left side and stops before index 0, because the nose tip lies on the axis
    // and would otherwise appear twice. Seven points on the right and six mirrored ones make 13.
    for (size_t i = right.size(); i-- > 1;)
        pts.emplace_back(kAxis - right[i].first, right[i].second);
    smoothClosed(cr, pts, 0.45);
}

// Offsets from the axis, shared by flames and nozzles so that each fuselage flame leaves a nozzle.
// Two engines on a bodyW of 7.0 sit at -3.85 and 3.85; three spread almost to the hull's full
// width.
std::vector<double> engineOffsets(const CraftDesign& d) {
    if (d.engines == 1) return {0};
    if (d.engines == 2) return {-d.bodyW * 0.55, d.bodyW * 0.55};
    return {-d.bodyW * 0.95, 0, d.bodyW * 0.95};
}

// Nacelles of the twin-boom and heavy crafts sit on the wings.
std::vector<double> podOffsets(const CraftDesign& d) {
    // These offsets place the pods, their part of the silhouette and their flames alike, so moving
    // one here moves all three. An empty list means the craft has no pods.
    if (d.wing == Wing::TwinBoom) return {-19, 19};
    if (d.wing == Wing::Heavy) return {-18, 18};
    if (d.wing == Wing::Layered) return {-15, 15};
    return {};
}

void podPath(cairo_t* cr, double x) {
    // A capsule from y 30 to 60, the same on every craft that has pods.
    roundRect(cr, x - 2.6, 30, 5.2, 30, 2.6);
}

void finPaths(cairo_t* cr, const CraftDesign& d) {
    // Other wing kinds add nothing to the path, so callers can call this for any craft.
    if (d.wing != Wing::FinnedDelta && d.wing != Wing::Chevron) return;
    for (int side : {-1, 1}) {
        // The fins stand just outside the fuselage: with a bodyW of 7.0 their front corners are
        // 8.5 from the axis. Both go into one path, to be painted together.
        const double x = kAxis + side * (d.bodyW + 1.5);
        polygon(cr, {{x, 44}, {x + side * 3.5, 60}, {x + side * 1.2, 61}, {x - side * 0.6, 56}});
    }
}

// Flames: flicker lengths of the four idle frames.
double flameScale(int step) {
    static const double k[4] = {1.0, 0.78, 1.12, 0.9};
    // Step 1 is the first entry and the cycle repeats every four steps; adding 4 makes step 0 wrap
    // to the last entry. A step below -3 would give a negative index.
    return k[(step - 1 + 4) % 4];
}

void flames(cairo_t* cr, const CraftDesign& d, int step) {
    // The four lengths are 10.5, 8.19, 11.76 and 9.45. With the lowest tail at 62 the longest
    // flame ends at about y 74.3, inside the 76 high box, so a larger scale or a lower tail has
    // little room.
    const double len = 10.5 * flameScale(step);
    std::vector<double> xs = engineOffsets(d);
    // Pods burn too, and their flames start from tailY like the others, not from the pod's own
    // lower end.
    for (double p : podOffsets(d))
        xs.push_back(p);
    const Rgba glowColor = mix(kFlameBlue, d.accent, 0.35);
    glow(
        cr, 2.2, alpha(glowColor, 0.9),
        [&](cairo_t* g) {
            for (double x : xs) {
                cairo_save(g);
                cairo_translate(g, kAxis + x, d.tailY + 1);
                // Stretches the circle into an ellipse that follows the flame's length: at 10.5
                // the factor is 3.5 and the half height 9.1. The restore before the fill keeps the
                // path's shape.
                cairo_scale(g, 1, len / 3.0);
                circle(g, 0, 1.4, 2.6);
                cairo_restore(g);
                cairo_fill(g);
            }
        },
        true);
    for (double x : xs) {
        // The flame begins above the nozzle's lower edge at tailY + 1.5, so the nozzle painted
        // later hides its flat top.
        const double cx = kAxis + x, top = d.tailY + 0.5;
        cairo_move_to(cr, cx - 2.4, top);
        cairo_curve_to(cr, cx - 2.4, top + len * 0.45, cx - 0.6, top + len * 0.8, cx, top + len);
        cairo_curve_to(cr, cx + 0.6, top + len * 0.8, cx + 2.4, top + len * 0.45, cx + 2.4, top);
        cairo_close_path(cr);
        fillLinear(cr, 0, top, 0, top + len,
                   {{0, kFlameCore},
                    {0.35, lighter(glowColor, 0.4)},
                    {0.75, alpha(glowColor, 0.7)},
                    {1, alpha(glowColor, 0)}});
        // A white core inside the flame, 2 wide at the top and 55% of its length, so it flickers
        // along with it.
        cairo_move_to(cr, cx - 1, top);
        cairo_curve_to(cr, cx - 1, top + len * 0.3, cx - 0.3, top + len * 0.45, cx, top + len * 0.55);
        cairo_curve_to(cr, cx + 0.3, top + len * 0.45, cx + 1, top + len * 0.3, cx + 1, top);
        cairo_close_path(cr);
        fillColor(cr, alpha(kWhite, 0.95));
    }
}

void wings(cairo_t* cr, const CraftDesign& d) {
    const auto shapes = wingShapes(d);
    for (size_t s = 0; s < shapes.size(); ++s) {
        const auto& half = shapes[s];
        // Finds the outline's vertical extent and its outermost point. The comparison is strict,
        // so of two points equally far out the first wins: Canard's main wing has 25.5 at y 49 and
        // at y 55, and the tip becomes y 49.
        double top = 1e9, bottom = -1e9, tipX = 0, tipY = 0;
        for (const auto& [x, y] : half) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            if (x > tipX) tipX = x, tipY = y;
        }
        for (int side : {-1, 1}) {
            wingPath(cr, half, side);
            // The gradient runs from the axis out to the tip on either side, so both wings are lit
            // alike, unlike the body, which is shaded from left to right.
            fillLinear(cr, kAxis, top, kAxis + side * tipX, bottom,
                       {{0, lighter(d.hull, 0.15)}, {0.55, d.hull}, {1, mix(d.hull, d.trim, 0.7)}});
            // The bevel gets a function that builds the outline rather than the current path, and
            // the outline is built again after it.
            bevel(
                cr, [&](cairo_t* c) { wingPath(c, half, side); }, 0.6, alpha(kWhite, 0.75),
                alpha(d.trim, 0.7));
            wingPath(cr, half, side);
            cairo_save(cr);
            cairo_clip_preserve(cr);
            // accent band along the leading edge and a darker trailing edge
            cairo_move_to(cr, kAxis + side * half[0].first, half[0].second);
            cairo_line_to(cr, kAxis + side * half[1].first, half[1].second);
            stroke(cr, 2.6, d.accent);
            cairo_move_to(cr, kAxis + side * half.back().first, half.back().second);
            cairo_line_to(cr, kAxis + side * half[half.size() - 2].first, half[half.size() - 2].second);
            stroke(cr, 2.2, alpha(d.trim, 0.8));
            // a panel line from root to tip
            cairo_move_to(cr, kAxis + side * (d.bodyW + 1), (top + bottom) / 2 + 2);
            // For Delta the line goes from offset 7.5 at y 44.5 to offset 20.4 at y 54, stopping
            // at 80% of the span.
            cairo_line_to(cr, kAxis + side * tipX * 0.8, tipY + 1);
            stroke(cr, 0.45, alpha(kInk, 0.45));
            cairo_restore(cr);
            stroke(cr, 0.7, kInk);
            // wingtip light
            if (s == 0)
                blob(cr, kAxis + side * (tipX - 1.4), tipY + 1.2, 1.4,
                     {{0, kWhite}, {0.5, d.accent}, {1, alpha(d.accent, 0)}});
        }
    }
    finPaths(cr, d);
    // The gradient covers y 44 to 61, the full height of the fins. On crafts without fins the path
    // is empty and nothing is painted.
    fillLinear(cr, 0, 44, 0, 61, {{0, d.trim}, {1, darker(d.trim, 0.35)}}, true);
    stroke(cr, 0.7, kInk);
}

void pods(cairo_t* cr, const CraftDesign& d) {
    // Pods are painted after the wings and so lie over them.
    for (double x : podOffsets(d)) {
        podPath(cr, kAxis + x);
        fillLinear(cr, kAxis + x - 2.6, 0, kAxis + x + 2.6, 0,
                   {{0, lighter(d.hull, 0.2)}, {0.5, d.hull}, {1, d.trim}}, true);
        stroke(cr, 0.7, kInk);
        // The coloured cap covers the pod's front 5 points. The dark outlet below it ends at y 61,
        // one point past the pod, so it shows as a nozzle.
        roundRect(cr, kAxis + x - 2.6, 30, 5.2, 5, 2.4);
        fillColor(cr, d.accent);
        roundRect(cr, kAxis + x - 1.8, 57, 3.6, 4, 1);
        fillColor(cr, rgb(0x1b2233));
    }
}

void nozzles(cairo_t* cr, const CraftDesign& d) {
    for (double x : engineOffsets(d)) {
        const double cx = kAxis + x;
        // The nozzle runs from 3.5 above the tail to 1.5 below it. The body is painted afterwards
        // and overlaps the upper part, leaving the lower end in view.
        roundRect(cr, cx - 2.5, d.tailY - 3.5, 5, 5, 1.4);
        fillLinear(cr, cx - 2.5, 0, cx + 2.5, 0,
                   {{0, rgb(0x8f98aa)}, {0.5, rgb(0x4a5266)}, {1, rgb(0x262b38)}}, true);
        stroke(cr, 0.6, kInk);
        roundRect(cr, cx - 1.5, d.tailY - 0.5, 3, 1.6, 0.8);
        // The same mix as the flame's glow colour, lightened, so the opening matches the exhaust;
        // change both together.
        fillColor(cr, lighter(mix(kFlameBlue, d.accent, 0.35), 0.5));
    }
}

void body(cairo_t* cr, const CraftDesign& d) {
    bodyPath(cr, d);
    // Light falls from the left: the hull is brightest at its left edge and reaches the trim
    // colour at the right.
    fillLinear(cr, kAxis - d.bodyW, 0, kAxis + d.bodyW, 0,
               {{0, lighter(d.hull, 0.35)}, {0.4, d.hull}, {0.75, mix(d.hull, d.trim, 0.45)}, {1, d.trim}});
    bevel(
        cr, [&](cairo_t* c) { bodyPath(c, d); }, 0.6, alpha(kWhite, 0.7), alpha(d.trim, 0.6));
    bodyPath(cr, d);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // spine highlight, the craft's paint and panel seams
    cairo_move_to(cr, kAxis - d.bodyW * 0.35, d.noseY + 8);
    cairo_line_to(cr, kAxis - d.bodyW * 0.45, d.tailY - 6);
    stroke(cr, 1.0, alpha(kWhite, 0.55));
    // The clip to the fuselage is active here, so the paint may run past the edge and still stop
    // at the hull. The lengths follow noseY and tailY to suit each craft.
    switch (d.decal) {
        case 0:
            // The stripe starts 24 below the nose. Where the long canopy reaches down to 25, the
            // cockpit is painted later and covers the overlap.
            cairo_move_to(cr, kAxis, d.noseY + 24);
            cairo_line_to(cr, kAxis, d.tailY - 4);
            stroke(cr, 1.6, alpha(d.accent, 0.9));
            break;
        case 1:
            for (int i = 0; i < 3; ++i) {
                // Three V shapes pointing to the rear, 4.5 apart: for a nose at 4 their arms start
                // at y 31, 35.5 and 40. They gather in one path and are stroked together after the
                // loop.
                const double y = d.noseY + 27 + i * 4.5;
                cairo_move_to(cr, kAxis - d.bodyW * 0.7, y);
                cairo_line_to(cr, kAxis, y + 3);
                cairo_line_to(cr, kAxis + d.bodyW * 0.7, y);
            }
            stroke(cr, 1.4, alpha(d.accent, 0.95));
            break;
        case 2:
            for (int side : {-1, 1}) {
                cairo_move_to(cr, kAxis + side * d.bodyW * 0.45, d.noseY + 24);
                cairo_line_to(cr, kAxis + side * d.bodyW * 0.5, d.tailY - 5);
            }
            stroke(cr, 1.2, alpha(d.accent, 0.9));
            break;
        default:
            // The painted nose fills the full width, with the clip giving it its shape. It ends
            // 6.5 below the nose tip, just short of the cockpit, which starts at 7.
            cairo_rectangle(cr, kAxis - d.bodyW, d.noseY - 1, d.bodyW * 2, 7.5);
            fillColor(cr, alpha(d.accent, 0.95));
            cairo_move_to(cr, kAxis, d.noseY + 26);
            cairo_line_to(cr, kAxis, d.tailY - 4);
            stroke(cr, 1.0, alpha(d.trim, 0.8));
            break;
    }
    // Two seams that sag slightly in the middle, suggesting a rounded hull; the first moves with
    // the nose and the second stays at y 47.
    for (double y : {d.noseY + 27.0, 47.0}) {
        cairo_move_to(cr, kAxis - d.bodyW, y);
        cairo_curve_to(cr, kAxis - d.bodyW / 2, y + 1.5, kAxis + d.bodyW / 2, y + 1.5, kAxis + d.bodyW, y);
        stroke(cr, 0.45, alpha(kInk, 0.5));
    }
    // side intakes
    for (int side : {-1, 1}) {
        roundRect(cr, kAxis + side * d.bodyW * 0.62 - 1, 30, 2, 7, 1);
        fillColor(cr, alpha(rgb(0x1b2233), 0.85));
    }
    // Lifts the clip, which would otherwise also cut whatever is painted next.
    cairo_restore(cr);
    stroke(cr, 0.75, kInk);
}

void cockpit(cairo_t* cr, const CraftDesign& d) {
    // The canopy hangs from the nose and scales with the hull: for a nose at 4 and a bodyW of 7.0,
    // the long kind spans y 11 to 29 with a half width of 3.85. The other kinds are 4 shorter.
    const double top = d.noseY + 7, bottom = d.noseY + (d.cockpit == 1 ? 25 : 21), w = d.bodyW * 0.55;
    cairo_move_to(cr, kAxis, top);
    cairo_curve_to(cr, kAxis + w, top + 3, kAxis + w, bottom - 4, kAxis + w * 0.6, bottom);
    cairo_line_to(cr, kAxis - w * 0.6, bottom);
    cairo_curve_to(cr, kAxis - w, bottom - 4, kAxis - w, top + 3, kAxis, top);
    cairo_close_path(cr);
    fillLinear(cr, kAxis - w, top, kAxis + w, bottom,
               {{0, lighter(kGlass, 0.5)}, {0.45, kGlass}, {1, kGlassDeep}}, true);
    stroke(cr, 0.7, kInk);
    if (d.cockpit == 1) {  // canopy frame
        cairo_move_to(cr, kAxis - w * 0.85, top + 10);
        cairo_line_to(cr, kAxis + w * 0.85, top + 10);
        stroke(cr, 0.8, alpha(d.trim, 0.9));
    } else if (d.cockpit == 2) {  // two seats
        cairo_move_to(cr, kAxis - w * 0.9, top + 8);
        cairo_curve_to(cr, kAxis - w * 0.3, top + 9.5, kAxis + w * 0.3, top + 9.5, kAxis + w * 0.9, top + 8);
        stroke(cr, 1.0, alpha(d.trim, 0.9));
    }
    // The reflection comes last, so it lies over the glass and any frame line.
    cairo_move_to(cr, kAxis - w * 0.35, top + 3.5);
    cairo_curve_to(cr, kAxis - w * 0.55, top + 6, kAxis - w * 0.5, top + 9, kAxis - w * 0.4, top + 10.5);
    stroke(cr, 0.9, alpha(kWhite, 0.85));
}

// The thick outer outline behind every part: the silhouette reads at phone size.
void silhouette(cairo_t* cr, const CraftDesign& d) {
    // All parts collect in one path and are stroked once, so the slightly translucent ink does not
    // darken where they overlap. The path helpers must therefore append and not start afresh. Half
    // of the 2.4 line, 1.2, lies outside each part; the parts painted next cover much of the rest.
    for (const auto& half : wingShapes(d)) {
        wingPath(cr, half, -1);
        wingPath(cr, half, 1);
    }
    finPaths(cr, d);
    for (double x : podOffsets(d))
        podPath(cr, kAxis + x);
    bodyPath(cr, d);
    stroke(cr, 2.4, alpha(kInk, 0.95));
}

}  // namespace

// Also used by the bullet painters, so shots and missiles match the craft.
Rgba craftAccent(int craft) {
    return design(craft).accent;
}

// Paints a craft with the centre of its box at (cx, cy). The variant is clamped by design, and the
// caller's transform is restored at the end.
void paintCraft(cairo_t* cr, int craft, int step, double cx, double cy, double scale) {
    const CraftDesign& d = design(craft);
    cairo_save(cr);
    // Moving before scaling puts the box centre on target: x 28 lands at cx - 28 * scale + 28 *
    // scale = cx, and y 38 lands at cy in the same way.
    cairo_translate(cr, cx - kAxis * scale, cy - 38 * scale);
    cairo_scale(cr, scale, scale);
    // The order is the layering, from back to front: flames, then the outline, then wings, pods
    // and nozzles, with the body over their inner ends and the cockpit on top.
    flames(cr, d, step);
    silhouette(cr, d);
    wings(cr, d);
    pods(cr, d);
    nozzles(cr, d);
    body(cr, d);
    cockpit(cr, d);
    cairo_restore(cr);
}

// Flight frames and small portraits return early; any other art kind gets the large showcase. Only
// flight frames pass their step on, the pictures being fixed at step 1.
void drawCraft(cairo_t* cr, const FrameSpec& f) {
    const double w = f.width, h = f.height;
    if (f.art == Art::CraftFlight) {
        paintCraft(cr, f.variant, f.step, w / 2, h / 2, 1.0);
        return;
    }
    const Rgba accent = craftAccent(f.variant);
    if (f.art == Art::CraftPortraitSmall) {
        // a round badge with the craft on it
        circle(cr, w / 2, h / 2, w / 2 - 1.5);
        fillRadial(cr, w / 2, h * 0.42, w / 2, {{0, rgb(0x24406e)}, {0.7, rgb(0x12203e)}, {1, rgb(0x0b1428)}},
                   true);
        // The accent ring is centred 1.5 inside the frame's edge and reaches 1.1 further out, so
        // 0.4 stays free. The path is kept for the thin ink line down its middle.
        stroke(cr, 2.2, accent, true);
        stroke(cr, 0.8, alpha(kInk, 0.9));
        // At 0.7 the box measures 39.2 x 53.2, and it sits one point below the badge's centre.
        paintCraft(cr, f.variant, 1, w / 2, h / 2 + 1, 0.7);
        return;
    }
    // The craft screen's showcase: a light cone and a pad under a large picture of the craft.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - 16);
    // Flattens the circle into a pad seen at a slant. The scale is undone before the fill, so the
    // gradient stays round: the near and far edges lie at stop 0.28 and keep clear colour, while
    // the left and right ends fade out.
    cairo_scale(cr, 1, 0.28);
    circle(cr, 0, 0, w * 0.42);
    cairo_restore(cr);
    fillRadial(cr, w / 2, h - 16, w * 0.42,
               {{0, alpha(accent, 0.55)}, {0.6, alpha(accent, 0.18)}, {1, alpha(accent, 0)}});
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - 16);
    cairo_scale(cr, 1, 0.28);
    circle(cr, 0, 0, w * 0.3);
    cairo_restore(cr);
    // Stroked after the restore, so the line is equally thick all round; under the scale it would
    // be thinner at the near and far sides.
    stroke(cr, 1.2, alpha(lighter(accent, 0.4), 0.7));
    glow(cr, 14, alpha(accent, 0.35), [&](cairo_t* g) {
        circle(g, w / 2, h * 0.45, 38);
        cairo_fill(g);
    });
    // At 1.72 the box measures about 96 x 131, raised 4 points from the centre to leave room for
    // the pad.
    paintCraft(cr, f.variant, 1, w / 2, h / 2 - 4, 1.72);
}

}  // namespace artgen
