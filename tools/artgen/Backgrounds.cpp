// The five level backdrops: a tile 320 x 479 points that scrolls down endlessly and two side
// strips that scroll faster above it. Everything is periodic over the 479-point height, so the
// last pixel row runs on into the first: textures use noise that wraps in y, and every shape
// is drawn three times, one period above and below as well. Backdrops stay dark and muted;
// the actors over them carry the colour.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/artgen/Families.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

using namespace palette;

// The vertical repeat length. The noise helpers divide by it, wrapped() shifts shapes by it, and
// the station's panel rows add up to it, so changing it means reworking those row heights too.
constexpr double kPeriod = 479;  // points

// Writes every pixel of the frame from f(x, y) in points (straight alpha).
void shade(cairo_t* cr, const std::function<Rgba(double, double)>& f) {
    // Works on the surface's raw pixels, so the context's transform, clip and operator have no
    // effect and whatever was drawn before is overwritten. A theme must therefore call it before
    // it draws any shapes. The flush here and the mark_dirty at the end bracket the direct access,
    // as cairo requires.
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Cairo gives the stride in bytes; divided by 4 it counts 32-bit pixels, the unit px is
    // indexed in.
    const int stride = cairo_image_surface_get_stride(s) / 4;
    uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples at the pixel's centre and divides by the content scale, so f works in points
            // whatever the resolution.
            Rgba c = f((x + 0.5) / kContentScale, (y + 0.5) / kContentScale);
            // ARGB32 holds premultiplied colour, so each channel is multiplied by the clamped
            // alpha before rounding. With v = 0.5 and a = 0.5 the channel is 64 and the alpha byte
            // 128; a channel can't exceed its alpha.
            const double a = std::clamp(c.a, 0.0, 1.0);
            auto ch = [&](double v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255));
            };
            px[y * stride + x] = (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r) << 16) |
                                 (ch(c.g) << 8) | ch(c.b);
        }
    cairo_surface_mark_dirty(s);
}

// Noise wrapping over the period: `cells` lattice cells per period.
double wrapNoise(double x, double y, int cells, int octaves, uint32_t seed) {
    // One lattice cell spans kPeriod / cells points, 119.75 for 4 cells, so y = 479 lands on
    // lattice row `cells`, which is the wrap length handed to fbm. Callers may shift or stretch x
    // freely, since tiles don't repeat sideways, and may shift y, but scaling y would break the
    // seam.
    const double k = cells / kPeriod;
    return fbm(x * k, y * k, 0, cells, octaves, seed);
}

// Draws a shape at its place and one period above and below, so it wraps seamlessly.
void wrapped(const std::function<void(double)>& draw) {
    // The callback runs three times and has to draw the same shape each time, so random values are
    // picked outside it or from a generator reseeded inside it. A shape at y = 475 with radius 10
    // is cut at the bottom edge, and its copy at y = -4 supplies the rest at the top.
    for (double dy : {-kPeriod, 0.0, kPeriod})
        draw(dy);
}

// Smoothstep: 0 up to e0, 1 from e1 on, with level slopes at both ends. For smooth(0.45, 0.85,
// 0.55), t is 0.25 and the result about 0.156. The two edges must differ, as their distance is the
// divisor.
double smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// An irregular rock: a smooth blob of `n` points around (cx, cy).
void rockPath(cairo_t* cr, double cx, double cy, double r, Rng& rng, int n = 9) {
    // The points go round at equal angles and only their distance varies, from 0.7 to 1.05 of r,
    // so they stay in order around the centre. Each call takes n + 1 values from rng, one for the
    // spin and one per point.
    std::vector<std::pair<double, double>> pts;
    const double spin = rng.range(0, 2 * M_PI);
    for (int i = 0; i < n; ++i) {
        const double a = spin + i * 2 * M_PI / n, rr = r * rng.range(0.7, 1.05);
        pts.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    smoothClosed(cr, pts, 0.5);
}

// The gradient's focus sits up and left of the centre to match the light, and its radius of 1.1 r
// reaches past the farthest outline point at 1.05 r. The fill keeps the path so that the stroke
// can ink the same outline. Outline and pits both draw on rng, so copies of one rock need
// generators in the same state.
void shadedRock(cairo_t* cr, double cx, double cy, double r, Rng& rng, Rgba light, Rgba dark) {
    rockPath(cr, cx, cy, r, rng);
    fillRadialFocus(cr, cx - r * 0.4, cy - r * 0.4, cx, cy, r * 1.1,
                    {{0, light}, {0.6, mix(light, dark, 0.6)}, {1, dark}}, true);
    stroke(cr, 0.6, alpha(kInk, 0.7));
    // Two darker pits. Their centres lie within 0.5 r and their radii are at most 0.22 r, so they
    // reach no farther than 0.72 r from the middle.
    for (int i = 0; i < 2; ++i) {
        const double a = rng.range(0, 2 * M_PI), d = rng.range(0, r * 0.5), cr2 = r * rng.range(0.12, 0.22);
        circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, cr2);
        fillColor(cr, alpha(dark, 0.6));
    }
}

// 1: deep space, a wash of nebula, stars and two distant worlds.
void spaceTile(cairo_t* cr) {
    shade(cr, [](double x, double y) {
        // Two noise fields with different seeds and cell counts keep the violet and the blue
        // clouds from coinciding. The threshold and the power leave most of the range dark: n1 =
        // 0.65 gives smooth 0.5, then about 0.35, then a violet share of about 0.19.
        const double n1 = wrapNoise(x, y, 4, 5, 11), n2 = wrapNoise(x + 50, y, 6, 4, 29);
        const double nebA = std::pow(smooth(0.45, 0.85, n1), 1.5) * 0.55;
        const double nebB = std::pow(smooth(0.5, 0.9, n2), 1.5) * 0.45;
        Rgba c = rgb(0x060a1a);
        c = mix(c, rgb(0x2a1f5e), nebA);
        c = mix(c, rgb(0x0f3a52), nebB);
        return c;
    });
    // Seeding from a fixed name makes the same star field on each run. Adding or removing a draw
    // from this generator moves the stars and flares that come after it.
    Rng rng(hashName("space tile"));
    for (int i = 0; i < 380; ++i) {
        const double x = rng.range(0, 320), y = rng.range(0, kPeriod), r = rng.range(0.25, 0.7),
                     a = rng.range(0.25, 0.7);
        const Rgba tint = mix(rgb(0xa8c4ff), rgb(0xffe6c8), rng.uniform());
        wrapped([&](double dy) {
            circle(cr, x, y + dy, r);
            fillColor(cr, alpha(tint, a));
        });
    }
    for (int i = 0; i < 10; ++i) {
        const double x = rng.range(10, 310), y = rng.range(0, kPeriod), s = rng.range(3, 6);
        // Brighter stars: a soft glow with a thin cross of the same reach s laid over it.
        wrapped([&](double dy) {
            blob(cr, x, y + dy, s, {{0, alpha(rgb(0xcfe0ff), 0.45)}, {1, alpha(rgb(0xcfe0ff), 0)}});
            cairo_move_to(cr, x - s, y + dy);
            cairo_line_to(cr, x + s, y + dy);
            cairo_move_to(cr, x, y + dy - s);
            cairo_line_to(cr, x, y + dy + s);
            stroke(cr, 0.35, alpha(rgb(0xdfe8ff), 0.5));
        });
    }
    struct World {
        double x, y, r;
        Rgba a, b;
    };
    // The glow keeps its full strength out to 0.7 of 1.35 r, which is 0.945 r and just under the
    // disc's rim, so the visible part starts fading right at the edge of the world.
    for (const World& p : {World{232, 120, 34, rgb(0x4a3a7a), rgb(0x120c26)},
                           World{70, 360, 14, rgb(0x2f6a6a), rgb(0x0a1e22)}}) {
        wrapped([&](double dy) {
            blob(cr, p.x, p.y + dy, p.r * 1.35, {{0.7, alpha(p.a, 0.25)}, {1, alpha(p.a, 0)}});
            circle(cr, p.x, p.y + dy, p.r);
            fillRadialFocus(cr, p.x - p.r * 0.5, p.y + dy - p.r * 0.5, p.x, p.y + dy, p.r * 1.05,
                            {{0, lighter(p.a, 0.15)}, {0.6, p.a}, {1, p.b}});
        });
    }
}

// 2: an ocean world seen from high above: dark sea, islands ringed by shallows, thin cloud.
void oceanTile(cairo_t* cr) {
    shade(cr, [](double x, double y) {
        // This one noise field decides depth and land together: shallows build up from 0.52 to
        // 0.6, and land takes over between 0.595 and 0.61. The shallows therefore follow the
        // coastline as a ring. Moving one pair of thresholds means moving the others with it.
        const double land = wrapNoise(x, y, 5, 6, 41);
        const double wave = wrapNoise(x * 1.0, y, 40, 2, 43);
        const double cloud = wrapNoise(x + 200, y, 6, 5, 47);
        Rgba sea = mix(rgb(0x062230), rgb(0x0b3444), wave * 0.8);
        const double shallow = smooth(0.52, 0.6, land);
        Rgba c = mix(sea, rgb(0x15505a), shallow * 0.8);
        const double coast = smooth(0.595, 0.61, land);
        const double ground = wrapNoise(x, y, 24, 3, 53);
        const double relief = wrapNoise(x + 1.5, y + 1.5, 12, 3, 59) - wrapNoise(x - 1.5, y - 1.5, 12, 3, 59);
        // Relief compares the noise 1.5 points down-right with that 1.5 points up-left. A positive
        // value means the ground rises away from the light, so the slope faces it and gets the
        // lighter green. The strength is six times the difference, capped at 1: 0.1 gives a 0.6
        // mix.
        Rgba earth = mix(rgb(0x17301c), rgb(0x2e3018), ground);
        earth = mix(earth, relief > 0 ? rgb(0x3a4a2a) : rgb(0x0c180e), std::min(1.0, std::abs(relief) * 6));
        // A sandy band just inside the coast, made by multiplying a rise at 0.61 to 0.625 with a
        // fall at 0.63 to 0.66 on the same land value.
        earth = mix(earth, rgb(0x4a4430), smooth(0.61, 0.625, land) * (1 - smooth(0.63, 0.66, land)) * 0.8);
        c = mix(c, earth, coast);
        // Scaling x by 0.3 stretches the glints sideways to about three times their height, while
        // y stays unscaled and still wraps. The last factor fades them out over the shallows and
        // the land.
        const double glint = smooth(0.8, 0.92, wrapNoise(x * 0.3, y, 70, 1, 57)) * (1 - shallow);
        c = mix(c, rgb(0x3a7a8a), glint * 0.35);
        c = mix(c, rgb(0x8fa4b0), smooth(0.62, 0.85, cloud) * 0.3);
        return c;
    });
}

// 3: a desert of dunes and mesas, craters pocking the sand.
void desertTile(cairo_t* cr) {
    shade(cr, [](double x, double y) {
        const double warp = wrapNoise(x, y, 6, 3, 61);
        // Exactly 9 waves fit the period, about 53 points each, so the phase gains a whole number
        // of turns from top to bottom and the dunes meet at the seam. The x term tilts the ridges
        // and the wrapping warp noise bends them.
        const double dune = 0.5 + 0.5 * std::sin((y / kPeriod) * 2 * M_PI * 9 + x * 0.035 + warp * 6);
        const double mesa = wrapNoise(x, y, 4, 5, 67);
        const double grain = wrapNoise(x, y, 60, 2, 71);
        const double tint = wrapNoise(x + 40, y, 3, 3, 73);
        Rgba sand = mix(rgb(0x2e2014), rgb(0x4a3420), dune * 0.55 + grain * 0.2);
        Rgba c = mix(sand, mix(rgb(0x3a1c14), rgb(0x44321e), dune), smooth(0.45, 0.7, tint) * 0.6);
        // The cliff is the band just below the plateau. At mesa = 0.6 the cliff is at full
        // strength and the top at 0; by 0.615 the top has replaced it.
        const double top = smooth(0.6, 0.615, mesa);
        const double cliff = smooth(0.575, 0.6, mesa) * (1 - top);
        // cliffs facing the light (top left) are lit, the others in shadow
        const double facing = wrapNoise(x + 2, y + 2, 4, 5, 67) - wrapNoise(x - 2, y - 2, 4, 5, 67);
        // The facing samples reuse the mesa noise's cells, octaves and seed, as does the shadow
        // caster below. All three must change together, or the lit sides and shadows no longer
        // belong to the plateaus drawn.
        c = mix(c, facing > 0 ? rgb(0x6a5036) : rgb(0x140d08), cliff * 0.9);
        c = mix(c, mix(rgb(0x3e2e1e), rgb(0x4e3a26), grain), top);
        // a long shadow cast down and right of each plateau
        const double caster = smooth(0.6, 0.615, wrapNoise(x - 5, y - 5, 4, 5, 67));
        // A point is in shadow if the spot 5 points up and left of it is plateau. The (1 - top)
        // factor keeps the shadow off the plateau itself.
        c = mix(c, rgb(0x140d08), caster * (1 - top) * 0.55);
        return c;
    });
    Rng rocks(hashName("desert rocks"));
    for (int i = 0; i < 40; ++i) {
        const double x = rocks.range(5, 315), y = rocks.range(0, kPeriod), r = rocks.range(1.2, 3.5);
        // One seed per rock, taken outside the callback. Each of the three copies restarts its own
        // generator from it and gets the same outline and pits; sharing `rocks` inside would give
        // copies that don't match across the seam.
        const uint64_t rockSeed = rocks.next();
        wrapped([&](double dy) {
            Rng local(rockSeed);
            blob(cr, x + r * 0.6, y + dy + r * 0.6, r * 1.4,
                 {{0, rgb(0x120c08, 0.5)}, {1, rgb(0x120c08, 0)}});
            shadedRock(cr, x, y + dy, r, local, rgb(0x5e4a36), rgb(0x24180e));
        });
    }
    Rng rng(hashName("desert craters"));
    for (int i = 0; i < 9; ++i) {
        const double x = rng.range(20, 300), y = rng.range(0, kPeriod), r = rng.range(6, 18);
        wrapped([&](double dy) {
            circle(cr, x, y + dy, r);
            fillRadialFocus(cr, x + r * 0.3, y + dy + r * 0.3, x, y + dy, r,
                            {{0, rgb(0x1c130c, 0.8)}, {0.8, rgb(0x2a1d12, 0.6)}, {1, rgb(0x5a4430, 0.7)}});
            // Starts a separate subpath so that cairo_arc adds no line from an earlier point. With
            // y pointing down, angles from 0.1 to 0.9 pi trace the lower rim.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y + dy, r, M_PI * 0.1, M_PI * 0.9);
            stroke(cr, 1.2, alpha(rgb(0x6a5238), 0.55));
        });
    }
}

// 4: the hull of a space station: rows of panels whose heights add up to the period, a
// pipe trench down the middle and dim lamps.
void stationTile(cairo_t* cr) {
    // The dark base shows through as seams: each panel is inset by 1 point on every side, which
    // leaves 2-point gaps.
    cairo_rectangle(cr, 0, 0, 320, kPeriod);
    fillColor(cr, rgb(0x0e131c));
    // Because a row boundary falls exactly on the tile's edge, no panel crosses the seam and the
    // panels can be drawn without wrapped().
    static const double rows[] = {60, 48, 71, 55, 44, 65, 76, 60};  // sums to 479
    Rng rng(hashName("station panels"));
    double y = 0;
    for (double rh : rows) {
        double x = 0;
        while (x < 320) {
            // Panels are 36 to 84 points wide, and the last one in a row is cut to what is left.
            // At x = 290 it gets 30, which brings the row to the tile's right edge and ends the
            // loop.
            const double pw = std::min(320 - x, rng.range(36, 84));
            const double v = rng.range(0, 1);
            const Rgba base = mix(rgb(0x1a2230), rgb(0x262f40), v);
            roundRect(cr, x + 1, y + 1, pw - 2, rh - 2, 2);
            fillLinear(cr, x, y, x + pw, y + rh, {{0, lighter(base, 0.06)}, {1, darker(base, 0.2)}}, true);
            stroke(cr, 0.8, alpha(rgb(0x05070c), 0.9));
            // A thin highlight along the left and top edges only, for light from the top left.
            cairo_move_to(cr, x + 2, y + rh - 2);
            cairo_line_to(cr, x + 2, y + 2);
            cairo_line_to(cr, x + pw - 2, y + 2);
            stroke(cr, 0.5, alpha(rgb(0x4a5a74), 0.5));
            for (double rx : {x + 4.0, x + pw - 4.0})
                for (double ry : {y + 4.0, y + rh - 4.0}) {
                    circle(cr, rx, ry, 0.8);
                    fillColor(cr, alpha(rgb(0x5a6a84), 0.6));
                }
            // A single roll picks the panel's detail, and the branches test it in order. A roll
            // below 0.2 on a panel no wider than 40 skips the vent and falls into the hazard
            // stripes; from 0.45 up the panel stays plain.
            const double kind = rng.uniform();
            if (kind < 0.2 && pw > 40) {  // a vent grille
                // Slots and gaps are equal: in a row 60 high the pitch is 8.8 and each slot 4.4.
                for (int i = 0; i < 5; ++i) {
                    roundRect(cr, x + 8, y + 8 + i * (rh - 16) / 5, pw - 16, (rh - 16) / 10, 1);
                    fillColor(cr, alpha(rgb(0x070a10), 0.8));
                }
            } else if (kind < 0.3) {  // hazard stripes
                // The slanted bars start and end outside the warning strip, and the clip trims
                // them to it. They collect in one path that is filled once, and the restore lifts
                // the clip before the next panel is drawn.
                cairo_save(cr);
                cairo_rectangle(cr, x + 6, y + rh - 10, pw - 12, 5);
                cairo_clip(cr);
                for (double sx = x; sx < x + pw; sx += 6)
                    polygon(cr, {{sx, y + rh - 5},
                                 {sx + 3, y + rh - 5},
                                 {sx + 8, y + rh - 10},
                                 {sx + 5, y + rh - 10}});
                fillColor(cr, alpha(rgb(0x7a6220), 0.55));
                cairo_restore(cr);
            } else if (kind < 0.45) {  // a dim lamp
                // Takes an extra random value in this branch alone, so a change to the odds above
                // also alters the panels drawn afterwards.
                const Rgba lampColor = rng.uniform() < 0.5 ? rgb(0x3ab8d8) : rgb(0xd8822a);
                blob(cr, x + pw / 2, y + rh / 2, 5, {{0, alpha(lampColor, 0.5)}, {1, alpha(lampColor, 0)}});
                circle(cr, x + pw / 2, y + rh / 2, 1.3);
                fillColor(cr, alpha(lighter(lampColor, 0.3), 0.75));
            }
            x += pw;
        }
        y += rh;
    }
    // the trench of pipes runs straight down, so it wraps by itself
    cairo_rectangle(cr, 128, 0, 64, kPeriod);
    // Drawn after the panels, so it covers their middle; 128 to 192 is centred on the tile's axis
    // at 160.
    fillLinear(cr, 128, 0, 192, 0, {{0, rgb(0x05070b)}, {0.5, rgb(0x0b0f17)}, {1, rgb(0x05070b)}});
    for (double px : {138.0, 152.0, 168.0, 182.0}) {
        cairo_rectangle(cr, px - 4, 0, 8, kPeriod);
        fillLinear(cr, px - 4, 0, px + 4, 0, {{0, rgb(0x1c2430)}, {0.4, rgb(0x3a4658)}, {1, rgb(0x111720)}});
    }
    // Eight brackets, 59.875 points apart. The last is at 439.125, and from there over the seam to
    // the first at 20 is again 59.875, so the rhythm doesn't break.
    for (double cy = 20; cy < kPeriod; cy += 479.0 / 8) {
        cairo_rectangle(cr, 130, cy, 60, 4);
        fillColor(cr, alpha(rgb(0x2a3444), 0.9));
    }
}

// 5: volcanic rock split by faintly glowing lava seams.
void volcanoTile(cairo_t* cr) {
    shade(cr, [](double x, double y) {
        const double rock = wrapNoise(x, y, 8, 5, 81);
        const double seamN = wrapNoise(x, y, 5, 4, 83);
        const double seamM = wrapNoise(x + 90, y, 9, 3, 89);
        Rgba c = mix(rgb(0x0e0809), rgb(0x241616), rock);
        // Noise close to 0.5 traces thin winding contour lines, and the distance from 0.5 sets the
        // heat: 0.011 away gives half strength. The second set is halved, so it stays below 0.65,
        // where the bright lava colour begins, and shows as a dull glow alone.
        const double crack = 1 - smooth(0.0, 0.022, std::abs(seamN - 0.5));
        const double crack2 = 1 - smooth(0.0, 0.014, std::abs(seamM - 0.5));
        const double heat = std::max(crack, crack2 * 0.5);
        c = mix(c, rgb(0x3a1206), smooth(0.0, 0.6, heat) * 0.7);
        c = mix(c, rgb(0x8a2e08), smooth(0.65, 1.0, heat) * 0.6);
        return c;
    });
}

void drawTile(cairo_t* cr, int theme) {
    switch (theme) {
        case 1:
            return spaceTile(cr);
        case 2:
            return oceanTile(cr);
        case 3:
            return desertTile(cr);
        case 4:
            return stationTile(cr);
        default:
            return volcanoTile(cr);
    }
}

// Distance of the strip's solid edge from the screen side at height y (points), wrapping.
double edgeProfile(double y, uint32_t seed, double base, double amp) {
    // Here y is the first noise coordinate, with 6 cells as the wrap length on that axis; the
    // second coordinate is held at 0.5. Noise of 0.5 gives the base itself: with base 24 and amp
    // 14, 0.75 gives 31.
    const double n = fbm(y / kPeriod * 6, 0.5, 6, 0, 4, seed);
    return base + amp * (n - 0.5) * 2;
}

// Strips are drawn for the left side; the right one is the same art mirrored and reseeded.
void stripSpace(cairo_t* cr, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 16; ++i) {
        // The radius is drawn before x because x's upper limit depends on it: a rock of radius 10
        // is centred at 14 or less, which keeps it near the screen side.
        const double y = rng.range(0, kPeriod), r = rng.range(3, 10), x = rng.range(-3, 24 - r);
        const uint64_t rockSeed = rng.next();
        wrapped([&](double dy) {
            Rng local(rockSeed);
            shadedRock(cr, x, y + dy, r, local, rgb(0x48445a), rgb(0x100e18));
        });
    }
    for (int i = 0; i < 24; ++i) {
        const double y = rng.range(0, kPeriod), x = rng.range(0, 34), r = rng.range(0.6, 1.6);
        wrapped([&](double dy) {
            circle(cr, x, y + dy, r);
            fillColor(cr, alpha(rgb(0x34323f), 0.9));
        });
    }
}

// Banks of cloud along the side, lit from the top left.
double cloudDensity(double x, double y, uint32_t seed) {
    // Density falls from 1 to 0 across 16 points either side of the edge, and the puff noise then
    // pushes it up or down. Exactly on the edge with neutral puff it is 0.5, which stripClouds
    // turns into half of its full opacity.
    const double edge = edgeProfile(y, seed, 18, 16);
    const double puff = wrapNoise(x, y, 7, 4, seed + 5);
    return 1 - smooth(edge - 16, edge + 16, x) + (puff - 0.5) * 1.25;
}

void stripClouds(cairo_t* cr, uint32_t seed) {
    shade(cr, [seed](double x, double y) {
        const double d = cloudDensity(x, y, seed);
        // Samples density along the light's diagonal. A value that grows toward the lower right
        // marks a side facing the light and brightens it: 0.1 raises the mix from 0.45 to 0.67.
        const double lit = cloudDensity(x + 2.5, y + 2.5, seed) - cloudDensity(x - 2.5, y - 2.5, seed);
        const double a = smooth(0.38, 0.62, d);
        const Rgba c = mix(rgb(0x4e5c6c), rgb(0xa8b8c8), std::clamp(0.45 + lit * 2.2, 0.0, 1.0));
        return alpha(c, a * 0.85);
    });
}

void stripCliff(cairo_t* cr, uint32_t seed) {
    shade(cr, [seed](double x, double y) {
        const double edge = edgeProfile(y, seed, 24, 14);
        const double n = wrapNoise(x, y, 14, 4, seed + 7);
        // d is the distance past the rock's edge: zero or less is rock, up to 6 is shadow, and
        // beyond that nothing is drawn. At d = 3 the shadow's alpha is 0.275.
        const double d = x - edge;
        if (d > 6) return Rgba{0, 0, 0, 0};
        if (d > 0) return alpha(rgb(0x0a0604), 0.55 * (1 - d / 6));  // shadow cast on the floor
        const double strata = 0.5 + 0.5 * std::sin(y * 0.35 + n * 5);
        Rgba c = mix(rgb(0x2a1c10), rgb(0x4a3420), strata * 0.5 + n * 0.4);
        c = mix(c, rgb(0x6a5034), smooth(-4, 0, d) * 0.8);  // sunlit rim
        return c;
    });
}

// Takes a seed to match the other strips but ignores it, so the right side is an exact mirror of
// the left.
void stripGirder(cairo_t* cr, uint32_t seed) {
    (void)seed;
    cairo_rectangle(cr, 0, 0, 14, kPeriod);
    fillLinear(cr, 0, 0, 14, 0, {{0, rgb(0x0c1018)}, {0.6, rgb(0x2a3446)}, {1, rgb(0x141a24)}});
    cairo_rectangle(cr, 30, 0, 6, kPeriod);
    fillLinear(cr, 30, 0, 36, 0, {{0, rgb(0x141a24)}, {0.5, rgb(0x34405a)}, {1, rgb(0x10141c)}});
    const int bays = 8;  // the truss repeats 8 times per period
    const double bay = kPeriod / bays;
    for (int i = 0; i < bays; ++i) {
        // The cross plate of the first bay straddles y = 0 and is cut by the top edge; its copy
        // one period down supplies the missing half at the bottom.
        wrapped([&](double dy) {
            const double y = i * bay + dy;
            cairo_move_to(cr, 14, y);
            cairo_line_to(cr, 30, y + bay);
            cairo_move_to(cr, 30, y);
            cairo_line_to(cr, 14, y + bay);
            stroke(cr, 2.2, rgb(0x222b3a));
            cairo_rectangle(cr, 12, y - 2, 26, 4);
            fillColor(cr, rgb(0x2e394c), true);
            stroke(cr, 0.5, alpha(kInk, 0.8));
            blob(cr, 7, y + bay / 2, 3.5, {{0, alpha(rgb(0xd8502a), 0.55)}, {1, alpha(rgb(0xd8502a), 0)}});
            circle(cr, 7, y + bay / 2, 1.1);
            fillColor(cr, alpha(rgb(0xff8a5a), 0.8));
        });
    }
}

void stripLava(cairo_t* cr, uint32_t seed) {
    shade(cr, [seed](double x, double y) {
        const double edge = edgeProfile(y, seed, 22, 14);
        const double n = wrapNoise(x, y, 12, 4, seed + 3);
        // Noise shifts the distance by up to 4 points either way, which roughens the rock's border
        // and the shadow beside it alike.
        const double d = x - edge + (n - 0.5) * 8;
        if (d > 5) return Rgba{0, 0, 0, 0};
        if (d > 0) return alpha(rgb(0x060203), 0.5 * (1 - d / 5));
        Rgba c = mix(rgb(0x1a0e0e), rgb(0x34201c), n);
        const double seamV = 1 - smooth(0.0, 0.03, std::abs(wrapNoise(x, y, 7, 3, seed + 9) - 0.5));
        c = mix(c, rgb(0xc04a10), seamV * 0.7);
        c = mix(c, rgb(0x5a3a30), smooth(-3, 0, d) * 0.6);
        return c;
    });
}

// Theme numbers must pair up with those in drawTile so that a level's strips suit its floor. Here
// too, unlisted numbers get the volcanic art.
void drawStrip(cairo_t* cr, int theme, uint32_t seed) {
    switch (theme) {
        case 1:
            return stripSpace(cr, seed);
        case 2:
            return stripClouds(cr, seed);
        case 3:
            return stripCliff(cr, seed);
        case 4:
            return stripGirder(cr, seed);
        default:
            return stripLava(cr, seed);
    }
}

}  // namespace

void drawBackground(cairo_t* cr, const FrameSpec& f) {
    if (f.art == Art::SceneTile) {
        drawTile(cr, f.variant);
        // The game draws its tiles without blending: whatever a theme left uncovered is the
        // black of space rather than a hole.
        cairo_save(cr);
        // DEST_OVER paints beneath what is already there, so opaque pixels stay as they are. The
        // save and restore keep the operator from leaking to the caller.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        return;
    }
    // The right strip: draw the left art into a scratch surface, then mirror it.
    const uint32_t seed = static_cast<uint32_t>(hashName(f.name));
    // Step 0 is the left strip and is drawn straight into the frame. The seed comes from the
    // frame's name, so differently named sides get different shapes.
    if (f.step == 0) return drawStrip(cr, f.variant, seed);
    cairo_surface_t* target = cairo_get_target(cr);
    const int pw = cairo_image_surface_get_width(target), ph = cairo_image_surface_get_height(target);
    // A flipped transform on the target would not be enough, because shade() ignores transforms.
    // The strip is therefore finished in a scratch canvas of the same pixel size and flipped as an
    // image.
    Canvas scratch(pw, ph, kContentScale);
    drawStrip(scratch.cr(), f.variant, seed);
    cairo_save(cr);
    // Drops the points scale so that the copy runs in whole pixels. Translating by pw and then
    // scaling x by -1 maps x to pw - x: in a strip 80 pixels wide, 10 goes to 70.
    cairo_identity_matrix(cr);
    cairo_translate(cr, pw, 0);
    cairo_scale(cr, -1, 1);
    cairo_set_source_surface(cr, scratch.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace artgen
