/*
 * Draws PNG pictures from composed atlas pages so that the art can be checked by eye.
 * writePreviews draws a contact sheet for each atlas that has a page and files its frames by name
 * in one index; the zoom sheets and mock screens then look frames up there. A mock screen is
 * painted on a Stage, which turns design points with y up into cairo's y-down space. Draw calls
 * run back to front, so a later frame covers an earlier one. The index only borrows the page
 * surfaces, so the atlases must stay alive until writePreviews returns.
 */
#include "tools/artgen/Preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/artgen/Paint.h"
#include "tools/artgen/Text.h"

namespace artgen {

namespace {

using namespace palette;

// The page pointer is borrowed: no cairo reference is taken here. rect is the frame's place on
// that page in pixels, which Stage counts as two to a design point.
struct FrameRef {
    cairo_surface_t* page;
    FrameRect rect;
};

using FrameIndex = std::map<std::string, FrameRef>;

// The outline is stroked before the fill, so the fill covers its inner half and the letters keep
// their shape. At size 10 the stroke is 2.5 wide and about 1.25 of it shows around the letters.
void label(cairo_t* cr, const std::string& text, double x, double y, double size, Rgba color) {
    textPath(cr, Font::Latin, size, text, x, y);
    stroke(cr, size * 0.25, alpha(kInk, 0.9), true);
    fillColor(cr, color);
}

// Cells whose column and row add up to an odd number get the second colour: (1, 0) does, (1, 1)
// does not. They gather in one path that is filled once after the loops.
void checker(cairo_t* cr, double w, double h, double cell) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillColor(cr, rgb(0x2a2e38));
    for (double y = 0; y < h; y += cell)
        for (double x = 0; x < w; x += cell)
            if ((static_cast<int>(x / cell) + static_cast<int>(y / cell)) % 2)
                cairo_rectangle(cr, x, y, cell, cell);
    fillColor(cr, rgb(0x343946));
}

// Works in page pixels, not design points. rects[i] has to belong to spec.frames[i], because the
// layout, the drawing and the name label all go by the same index.
void contactSheet(const ComposedAtlas& atlas, const std::string& dir) {
    const auto& spec = *atlas.spec;
    const int maxWidth = 1600, pad = 10, labelH = 16;
    // shelf layout
    std::vector<std::pair<int, int>> at(spec.frames.size());
    int x = pad, y = pad, rowH = 0, width = 0;
    for (size_t i = 0; i < spec.frames.size(); ++i) {
        const auto& r = atlas.rects[i];
        // A cell is at least 110 wide to leave room for the name under a narrow frame, and taller
        // than the frame by the label strip.
        const int cw = std::max(r.width, 110), ch = r.height + labelH;
        // With cells 110 wide, the thirteenth starts at 1450 and still fits with its pad; the next
        // would start at 1570, so it opens a new row. The x > pad test keeps a frame wider than
        // the sheet from wrapping again when its row is still empty.
        if (x + cw + pad > maxWidth && x > pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        at[i] = {x, y};
        x += cw + pad;
        rowH = std::max(rowH, ch);
        // x already includes the pad after the cell, so a frame that is too wide for maxWidth
        // widens the canvas instead of being cut off.
        width = std::max(width, x);
    }
    const int height = y + rowH + pad;
    Canvas canvas(width, height, 1.0);
    cairo_t* cr = canvas.cr();
    checker(cr, width, height, 8);
    for (size_t i = 0; i < spec.frames.size(); ++i) {
        const auto& r = atlas.rects[i];
        const auto [fx, fy] = at[i];
        // The half-pixel offset puts the one-pixel line exactly on the pixels just outside the
        // frame, so it hides none of the art and stays sharp.
        cairo_rectangle(cr, fx - 0.5, fy - 0.5, r.width + 1, r.height + 1);
        stroke(cr, 1, alpha(rgb(0x5a6070), 0.8));
        cairo_save(cr);
        cairo_rectangle(cr, fx, fy, r.width, r.height);
        cairo_clip(cr);
        // Shifts the whole page so that the frame's corner lands on (fx, fy): a frame at page x
        // 200 drawn at 10 moves the page by -190. The clip set above keeps neighbouring frames
        // out.
        cairo_set_source_surface(cr, atlas.page, fx - r.x, fy - r.y);
        cairo_paint(cr);
        cairo_restore(cr);
        label(cr, spec.frames[i].name, fx, fy + r.height + 12, 10, rgb(0xe8ecf4));
    }
    // Cuts six characters, the length of ".plist", so "ui.plist" gives sheet_ui.png. The name is
    // expected to end in that suffix.
    const std::string path = dir + "/sheet_" + spec.plist.substr(0, spec.plist.size() - 6) + ".png";
    cairo_surface_write_to_png(canvas.surface(), path.c_str());
}

// Places frames as the game does: design points with y up, anchor (ax, ay) from bottom-left.
class Stage {
public:
    // The canvas has two pixels per point, so 320 by 568 points become a picture of 640 by 1136.
    // Black shows wherever no frame is drawn.
    Stage(const FrameIndex& frames, double w, double h)
        : frames_(frames), canvas_(static_cast<int>(w * 2), static_cast<int>(h * 2), 2.0), w_(w), h_(h) {
        cairo_rectangle(cr(), 0, 0, w, h);
        fillColor(cr(), rgb(0x000000));
    }
    cairo_t* cr() const { return canvas_.cr(); }
    double width() const { return w_; }
    double height() const { return h_; }

    bool has(const std::string& name) const { return frames_.count(name) > 0; }
    // Size in points, or 0 for a missing frame, so a caller that divides by it must check the name
    // first.
    double frameWidth(const std::string& name) const {
        return has(name) ? frames_.at(name).rect.width / 2.0 : 0;
    }
    double frameHeight(const std::string& name) const {
        return has(name) ? frames_.at(name).rect.height / 2.0 : 0;
    }

    // crop: keep only this fraction of the width (a bar progress timer).
    void put(const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5, double sx = 1,
             double sy = 1, double rotation = 0, double opacity = 1, double crop = 1) const {
        auto it = frames_.find(name);
        if (it == frames_.end()) {
            std::fprintf(stderr, "preview: no frame %s\n", name.c_str());
            return;
        }
        const FrameRef& f = it->second;
        cairo_t* c = cr();
        cairo_save(c);
        // Cairo applies the last transform to the drawing first: the frame is halved to points,
        // shifted by its anchor, scaled, rotated and then moved into place. This order makes the
        // anchor the fixed point of scaling and rotation. Positive angles turn clockwise on the
        // picture.
        cairo_translate(c, x, h_ - y);
        cairo_rotate(c, rotation * M_PI / 180);
        cairo_scale(c, sx, sy);
        // ay counts from the bottom while cairo counts from the top, hence 1 - ay. A frame of 100
        // by 60 pixels is 50 by 30 points: a centred anchor shifts it by (-25, -15), and ay = 0
        // shifts it up by the full 30, so it stands on the point.
        cairo_translate(c, -ax * f.rect.width / 2.0, -(1 - ay) * f.rect.height / 2.0);
        cairo_scale(c, 0.5, 0.5);
        // The cut is made in the frame's own pixels from its left edge. The anchor above still
        // uses the full width, so a cropped bar keeps its left end where the full bar has it.
        cairo_rectangle(c, 0, 0, f.rect.width * crop, f.rect.height);
        cairo_clip(c);
        cairo_set_source_surface(c, f.page, -f.rect.x, -f.rect.y);
        // The filter belongs to the current source pattern, so it has to be set after each
        // cairo_set_source_surface.
        cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(c, opacity);
        cairo_restore(c);
    }

    // A nine-slice with thirds as cap insets, centred on (x, y).
    void nine(const std::string& name, double x, double y, double w, double h, double opacity) const {
        auto it = frames_.find(name);
        if (it == frames_.end()) return;
        const FrameRef& f = it->second;
        const double fw = f.rect.width / 2.0, fh = f.rect.height / 2.0, cw = fw / 3, ch = fh / 3;
        // xs and ys are the slice edges in the target box, us and vs the same edges in the frame,
        // all in points. A frame 30 points wide has caps of 10; in a box of 292 the edges are 0,
        // 10, 282 and 292, so the middle stretches from 10 to 272 while the caps keep their size.
        // The box has to be wider and taller than its two caps together.
        const double xs[4] = {0, cw, w - cw, w}, ys[4] = {0, ch, h - ch, h};
        const double us[4] = {0, cw, fw - cw, fw}, vs[4] = {0, ch, fh - ch, fh};
        cairo_t* c = cr();
        // The nine pieces are collected in a group so that opacity is applied once to the finished
        // box and not piece by piece.
        cairo_push_group(c);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                cairo_save(c);
                // y + h / 2 is the top edge with y up; taking it from h_ gives the cairo row, and
                // j then runs downwards from the top slice.
                const double dx = x - w / 2 + xs[i], dy = h_ - (y + h / 2) + ys[j];
                cairo_rectangle(c, dx, dy, xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
                cairo_clip(c);
                cairo_translate(c, dx, dy);
                cairo_scale(c, (xs[i + 1] - xs[i]) / (us[i + 1] - us[i]),
                            (ys[j + 1] - ys[j]) / (vs[j + 1] - vs[j]));
                cairo_translate(c, -us[i], -vs[j]);
                cairo_scale(c, 0.5, 0.5);
                cairo_set_source_surface(c, f.page, -f.rect.x, -f.rect.y);
                cairo_paint(c);
                cairo_restore(c);
            }
        cairo_pop_group_to_source(c);
        cairo_paint_with_alpha(c, opacity);
    }

    // A char-map number label: glyph cells of (gw, gh) points starting at '.'.
    void number(const std::string& strip, const std::string& text, double x, double y, double gw, double gh,
                Rgba tint = {1, 1, 1, 1}) const {
        auto it = frames_.find(strip);
        if (it == frames_.end()) return;
        const FrameRef& f = it->second;
        cairo_t* c = cr();
        for (size_t i = 0; i < text.size(); ++i) {
            // The strip follows ASCII from '.', so '/' is cell 1, '0' is cell 2 and '9' is cell
            // 11. Text may hold only characters the strip has a cell for.
            const int g = text[i] - '.';
            auto glyph = [&] {
                cairo_save(c);
                cairo_scale(c, 0.5, 0.5);
                // The strip is in pixels, two to a point: with gw = 10, the digit '1' is cell 3
                // and starts 60 pixels into the frame.
                cairo_set_source_surface(c, f.page, -f.rect.x - g * gw * 2, -f.rect.y);
                cairo_paint(c);
                cairo_restore(c);
            };
            cairo_save(c);
            // (x, y) is the bottom left of the text, so the cell's top lies gh above it.
            cairo_translate(c, x + i * gw, h_ - y - gh);
            cairo_rectangle(c, 0, 0, gw, gh);
            cairo_clip(c);
            // Tinting needs three passes in a group: draw the glyph, multiply the tint over the
            // cell, then draw the glyph again with DEST_IN. The multiply also colours the empty
            // part of the cell, and the last pass cuts the result back to the glyph's own alpha.
            cairo_push_group(c);
            glyph();
            cairo_set_operator(c, CAIRO_OPERATOR_MULTIPLY);
            setSource(c, tint);
            cairo_paint(c);
            cairo_set_operator(c, CAIRO_OPERATOR_DEST_IN);
            glyph();
            // Popping the group also restores the state from before the push, so the paint below
            // uses the normal operator again.
            cairo_pop_group_to_source(c);
            cairo_paint(c);
            cairo_restore(c);
        }
    }

    // Centres the ink, not the advance width, on (x, y). With an ascent of 10 and a descent of 2
    // the baseline goes 4 below y, which leaves 6 of ink on either side.
    void text(const std::string& t, double x, double y, double size, Rgba color = {1, 1, 1, 1}) const {
        const TextSize ts = measureText(Font::Latin, size, t);
        textPath(cr(), Font::Latin, size, t, x - ts.inkLeft - ts.inkWidth / 2,
                 h_ - y + (ts.ascent - ts.descent) / 2);
        stroke(cr(), 2.2, alpha(kInk, 0.8), true);
        fillColor(cr(), color);
    }

    void save(const std::string& path) const { cairo_surface_write_to_png(canvas_.surface(), path.c_str()); }

private:
    // Held by reference, so the index must outlive the stage.
    const FrameIndex& frames_;
    Canvas canvas_;
    double w_, h_;
};

// Tiles three layers upwards in steps of 479 points. The b and c layers, on the left and right
// edges, move 1.5 times as far as a, which gives depth. Their rows are half a step (239.5) apart,
// so the two sides alternate.
void backdrop(const Stage& s, int n, double scroll) {
    char name[64];
    std::snprintf(name, sizeof name, "dl_scene_%02d_a.png", n);
    for (double y : {0.0, 479.0, 958.0})
        s.put(name, 0, y - scroll, 0, 0);
    std::snprintf(name, sizeof name, "dl_scene_%02d_b.png", n);
    for (double y : {239.5, 718.5, -239.5})
        s.put(name, 0, y - scroll * 1.5, 0, 0.5);
    std::snprintf(name, sizeof name, "dl_scene_%02d_c.png", n);
    for (double y : {0.0, 479.0, 958.0})
        s.put(name, s.width(), y - scroll * 1.5, 1, 0.5);
}

// Has to be called after the scene is drawn, since it must lie on top of it.
void hud(const Stage& s, const std::string& craft, const std::string& score) {
    const double W = s.width(), H = s.height();
    s.put("txt_hp.png", 20, H - 15);
    s.put("progressBG.png", 40, H - 20, 0, 0, 0.6, 1);
    // Same place and scale as the bar's background, with the fill cut to 72 percent from the left.
    s.put("progress.png", 40, H - 20, 0, 0, 0.6, 1, 0, 1, 0.72);
    s.put("icon_star.png", 20, H - 40);
    s.number("numbers_green_10.png", score, 40, H - 45, 10, 14);
    s.put("pause.png", W - 20, H - 20);
    const char* tools[] = {"dl_ui_c_shield", "dl_ui_c_magnet", "dl_ui_c_b3", "dl_ui_c_043"};
    const double ys[] = {300, 250, 200, 150};
    for (int i = 0; i < 4; ++i) {
        const double x = W - 24, y = ys[i];
        s.put("dl_ui_c_b1.png", x, y);
        s.put(std::string(tools[i]) + (i == 3 ? "_add.png" : (i == 1 ? "_de.png" : ".png")), x, y);
        // The second button shows a partial refill: the "_de" frame lies below and the plain frame
        // covers its left 55 percent.
        if (i == 1) s.put(std::string(tools[i]) + ".png", x, y, 0.5, 0.5, 1, 1, 0, 1, 0.55);
        if (i != 3) {
            s.put("number_c_bg.png", x - 20, y + 18, 0, 1);
            s.text(i == 0 ? "3" : "2", x - 16, y + 12, 7);
        }
    }
    // Two half-size craft icons, centred at x = 20 and x = 52.
    for (int i = 1; i < 3; ++i)
        s.put(craft, 15 + 5 + 32 * (i - 1), 10 + 10, 0.5, 0.5, 0.5, 0.5);
}

void battleOne(const FrameIndex& frames, const std::string& dir) {
    Stage s(frames, 320, 568);
    backdrop(s, 1, 170);
    // the boss and its escorts
    s.put("dl_enemy_bigboss01_1.png", 160, 470);
    s.put("progressBG.png", 160 - 105 + 105, 470 - 55, 0.5, 0.5, 0.8, 0.3);
    // Anchored at its left end, unlike the centred background, and cropped to 80 percent, so the
    // bar empties from the right.
    s.put("progress.png", 160 - 72, 470 - 55 - 1.8, 0, 0, 0.8, 0.3, 0, 1, 0.8);
    s.put("dl_enemy_02_1.png", 60, 360);
    s.put("dl_enemy_04_2.png", 262, 372);
    s.put("dl_enemy_06_1.png", 232, 282);
    s.put("dl_enemy_01_1.png", 88, 292, 0.5, 0.5, 1, 1, 314.86);
    s.put("dl_bigenemy_02_1.png", 70, 210 + 20, 0.5, 0.5, 1, 1, 0);
    // enemy fire
    for (int i = 0; i < 24; ++i) {
        // Steps of 15 degrees. Sine for x and cosine for y start the ring at the top and run
        // clockwise: i = 0 is at (160, 430), i = 6 at (218, 372).
        const double a = i * 2 * M_PI / 24;
        s.put("4.png", 160 + std::sin(a) * 58, 372 + std::cos(a) * 58);
    }
    for (int i = 0; i < 6; ++i)
        s.put("2.png", 112 + 2, 440 - i * 22, 0.5, 0.5, 1, 1, 180);
    for (int i = 0; i < 6; ++i)
        s.put("2.png", 210, 440 - i * 22, 0.5, 0.5, 1, 1, 180);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        s.put("1.png", 232 + std::sin(a) * 10, 250 - 20 + std::cos(a) * 10 - 14);
    }
    for (int i = 0; i < 4; ++i)
        s.put("5.png", 250 - i * 14, 340 - i * 30, 0.5, 0.5, 1, 1, 205);
    for (int i = 0; i < 5; ++i)
        s.put("dl_pe_b_061.png", 40 + i * 18, 420 - i * 8);
    s.put("dl_pe_b_081.png", 160, 300, 0.5, 0.5, 1, 1, 180);
    s.put("c1.png", 60, 320);
    s.put("3.png", 180, 250);
    s.put("3.png", 196, 262);
    s.put("dl_pe_b_071.png", 120, 200, 0.5, 0.5, 1, 1, 200);
    // the player and its fire
    for (int row = 0; row < 8; ++row)
        for (int i = -1; i <= 1; ++i)
            s.put("dl_shot_01_0.png", 160 + i * 8, 150 + row * 40 + (i == 0 ? 4 : 0));
    s.put("dl_missile_01_1.png", 128, 150, 0.5, 0.5, 1, 1, -30);
    s.put("dl_missile_01_2.png", 196, 168, 0.5, 0.5, 1, 1, 25);
    s.put("dl_pe_b_042.png", 160, 460);
    s.put("dl_pe_a_062.png", 182, 448);
    s.put("dl_role_01_2.png", 160, 100);
    // an explosion and what it left
    s.put("dl_pe_b_013.png", 250, 205);
    s.put("xunzhang_0_0.png", 240, 232);
    s.put("xunzhang_0_5.png", 260, 224);
    s.put("xunzhang_1.png", 220, 224);
    s.put("xunzhang_2.png", 280, 216, 0.5, 0.5, 1, 1, 45);
    s.put("dl_ui_d_022.png", 40, 150);
    s.put("dl_ui_d_041.png", 200, 120);
    hud(s, "dl_role_01_1.png", "12480");
    s.save(dir + "/mock_battle.png");
}

void battleFive(const FrameIndex& frames, const std::string& dir) {
    Stage s(frames, 320, 568);
    backdrop(s, 5, 300);
    s.put("dl_enemy_bigboss05_2.png", 160, 440);
    // With ay = 0.7 this part turns by 20 degrees about a point 70 percent of the way up its
    // height.
    s.put("dl_enemy_bigboss05_3.png", 160 + 5, 440 - 21, 0.5, 0.7, 1, 1, 20);
    s.put("010003.png", 160 + 5 - 7, 440 - 21 - 40);
    for (int i = 0; i < 14; ++i)
        s.put("dl_pe_b_081.png", 158 - 7 - i * 4.5, 370 - i * 24, 0.5, 0.5, 1, 1, 200);
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < 24; ++i) {
            // The outer ring is turned by 0.13 radians, about half of the 15 degree step, so its
            // shots sit between those of the inner ring.
            const double a = i * 2 * M_PI / 24 + ring * 0.13;
            const double r = 40 + ring * 30;
            s.put("4.png", 70 + std::sin(a) * r, 300 + std::cos(a) * r);
        }
    s.put("dl_pe_b_061.png", 250, 330, 0.5, 0.5, 2, 2);
    for (int i = 0; i < 36; ++i) {
        // A spiral of about 30 degrees a step, so 36 shots make three turns. The radius grows from
        // 10 to 87 while the centre sinks by 2 points a shot.
        const double a = i * 0.5233;
        s.put("4.png", 254 + std::sin(a) * (10 + i * 2.2), 420 + std::cos(a) * (10 + i * 2.2) - i * 2);
    }
    s.put("dl_enemy_07_1.png", 250, 240, 0.5, 0.5, 1, 1, 340);
    s.put("dl_bigenemy_03_2.png", 80, 160 + 40);
    for (int i = 0; i < 7; ++i)
        s.put("dl_shot_10_2.png", 160, 150 + i * 60);
    s.put("dl_role_10_3.png", 160, 100);
    s.put("Shield_0.png", 160, 100);
    s.put("dl_pe_a_015.png", 230, 130);
    s.put("dl_pe_b_037.png", 270, 470, 0.5, 0.5, 0.6, 0.6);
    s.put("dl_ui_d_033.png", 40, 110);
    s.put("dl_ui_d_053.png", 280, 90);
    s.put("alert_box_bg.png", 160, 568 * 0.7);
    s.put("warning.png", 160, 568 * 0.7, 0.5, 0.5, 1.0, 1.0);
    hud(s, "dl_role_10_1.png", "987650");
    s.save(dir + "/mock_boss.png");
}

void titleScreen(const FrameIndex& frames, const std::string& dir) {
    Stage s(frames, 320, 568);
    const double W = 320, H = 568;
    // The larger ratio makes the background cover the whole screen, and what sticks out is cut by
    // the canvas. A frame of 320 by 480 points gives k = 568 / 480, about 1.18. writePreviews
    // checks that the frame exists, otherwise this would divide by zero.
    const double k = std::max(W / s.frameWidth("background.png"), H / s.frameHeight("background.png"));
    s.put("background.png", W / 2, H / 2, 0.5, 0.5, k, k);
    s.put("dl_menu_01b.png", W / 2, 0, 0.5, 0);
    s.put("dl_menu_title_0.png", W / 2, H, 0.5, 1);
    s.put("dl_menu_01c.png", 2, 2, 0, 0);
    const double y = 0.55 * H;
    s.put("common_btn_03.png", W / 2, y);
    s.text("Play", W / 2, y + 2, 18);
    s.put("common_btn_07.png", W / 2, y - 50);
    s.text("Setting", W / 2, y - 50 + 2, 14);
    s.put("common_btn_07_se.png", W / 2, y - 100);
    s.text("Language", W / 2, y - 100 + 1, 14);
    s.put("btn_scroce.png", W / 2, 35);
    s.put("btn_leaderbord.png", W / 2 - 60, 35);
    s.put("btn_moregames.png", W / 2 + 60, 35);
    s.save(dir + "/mock_title.png");

    // A fresh stage, because the first one already has the buttons painted on it.
    Stage z(frames, 320, 568);
    z.put("background.png", W / 2, H / 2, 0.5, 0.5, k, k);
    z.put("dl_menu_01b.png", W / 2, 0, 0.5, 0);
    z.put("dl_menu_title_1.png", W / 2, H, 0.5, 1);
    z.put("alert_box_bg.png", W / 2, H * 0.5);
    z.text("Need More Coins!", W / 2, H * 0.5, 13);
    z.save(dir + "/mock_title_zh.png");
}

void levelList(const FrameIndex& frames, const std::string& dir) {
    Stage s(frames, 320, 568);
    const double W = 320, H = 568, A = 80;
    const double k = std::max(W / s.frameWidth("background.png"), H / s.frameHeight("background.png"));
    s.put("background.png", W / 2, H / 2, 0.5, 0.5, k, k);
    s.put("topbar_bg.png", W / 2, H, 0.5, 1);
    s.put("points_bg.png", 10, H - 2, 0, 1);
    s.number("numbers_green_10.png", "1999", 10 + 50, H - 2 - 26 + 10, 10, 14, rgb(0xfbe02d));
    s.put("common_btn_02.png", 110 + 10, H - 20);
    s.put("btn_add.png", 120, H - 20 + 1);
    s.put("gems_bg.png", W - 10, H - 2, 1, 1);
    s.number("numbers_green_10.png", "20", W - 120 + 50, H - 2 - 26 + 11, 10, 14, rgb(0xfbe02d));
    // The box spans y from 120 to 528, which leaves the top bar above it and room for the buttons
    // below. A is the extra height given to the bottom, so the centre moves up by half of it.
    s.nine("content_box1.png", W / 2, H / 2 + A / 2, W - 28, H - 80 - A, 200 / 255.0);
    const double innerH = H - 133 - A;
    const double innerY = H / 2 + A / 2 - 16;
    s.nine("content_box0.png", W / 2, innerY, W - 46, innerH, 1.0);
    const double tabY = innerY + innerH / 2 - 4;
    const char* series[] = {"Easy", "Hard", "Crazy"};
    for (int t = 0; t < 3; ++t) {
        // Tabs are 78 points wide with a gap of 5, so they start at 40, 123 and 206; the caption
        // at x + 39 is in the middle of each.
        const double x = 40 + t * (78 + 5);
        s.put(t == 0 ? "tab_bg_selected.png" : "tab_bg.png", x, tabY, 0, 0);
        s.text(series[t], x + 39, tabY + 15, 13);
    }
    const char* names[] = {"Outer Rim", "Blue Deep",  "Red Canyon",
                           "Iron Dock", "Ember Core", "Event Horizon"};
    const double left = W / 2 - (W - 46) / 2 + 8, top = innerY + innerH / 2 - 5;
    for (int i = 0; i < 6; ++i) {
        // Rows are placed by their bottom edge, hence i + 1: top is 480.5, so the first row stands
        // at 435.5 and the sixth at 210.5.
        const double y = top - (i + 1) * 45;
        const bool sel = i == 0, on = i < 3;
        s.put(sel ? "table_item_bg_blue.png" : "table_item_bg_normal.png", left, y, 0, 0);
        s.put("min-cile-bg.png", left + 22, y + 20, 0.5, 0.5, 1, 1, 0, 200 / 255.0);
        // The digit cell is 10 by 14, so starting 5 left of and 7 below the badge centre puts a
        // single digit in its middle.
        s.number("numbers_green_10.png", std::to_string(i + 1), left + 17, y + 20 - 7, 10, 14,
                 sel ? rgb(0xffea00) : rgb(0xffffff));
        s.text(names[i], left + 100, y + 24, 13, on ? (sel ? rgb(0xffea00) : rgb(0xffffff)) : rgb(0xbaf4fe));
        s.put(on ? "icon-go.png" : "icon-go-disable.png", left + 256 - 20, y + 20);
    }
    s.put("common_btn_04.png", 40, 30);
    s.put("btn_back.png", 40, 32);
    s.put("common_btn_03.png", W - 83, 30);
    s.text("Play", W - 83, 32, 18);
    s.save(dir + "/mock_levels.png");
}

// A few frames blown up, to judge detail at a glance.
void zoomSheet(const FrameIndex& frames, const std::vector<std::string>& names, double scale,
               const std::string& path) {
    // The first pass measures and the second draws. Both have to skip missing names and add the
    // same gap, or the frames would no longer fit the canvas.
    double width = 10, height = 0;
    for (const auto& n : names) {
        auto it = frames.find(n);
        if (it == frames.end()) continue;
        width += it->second.rect.width * scale + 10;
        height = std::max(height, it->second.rect.height * scale + 20);
    }
    Canvas canvas(static_cast<int>(width), static_cast<int>(height), 1.0);
    cairo_t* cr = canvas.cr();
    checker(cr, width, height, 16);
    double x = 10;
    for (const auto& n : names) {
        auto it = frames.find(n);
        if (it == frames.end()) continue;
        const FrameRef& f = it->second;
        cairo_save(cr);
        cairo_translate(cr, x, 10);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, f.rect.width, f.rect.height);
        cairo_clip(cr);
        cairo_set_source_surface(cr, f.page, -f.rect.x, -f.rect.y);
        // Nearest keeps each source pixel a hard-edged block, so single pixels can be judged.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        x += f.rect.width * scale + 10;
    }
    cairo_surface_write_to_png(canvas.surface(), path.c_str());
}

}  // namespace

// A name that occurs in several atlases ends up pointing at the last one, since later entries
// overwrite earlier ones in the index.
void writePreviews(const std::vector<ComposedAtlas>& atlases, const std::string& dir) {
    FrameIndex frames;
    for (const auto& a : atlases) {
        // An atlas without a page gets no sheet and adds no frames, so the checks below see its
        // names as missing.
        if (!a.page) continue;
        contactSheet(a, dir);
        for (size_t i = 0; i < a.spec->frames.size(); ++i)
            frames[a.spec->frames[i].name] = {a.page, a.rects[i]};
    }
    // Each picture is made only if a few key frames are present, so a run over some of the atlases
    // skips the rest. Other missing frames do not stop a picture: put reports them on stderr and
    // leaves a gap.
    if (frames.count("dl_role_01_1.png"))
        zoomSheet(frames, {"dl_role_01_1.png", "dl_role_06_2.png", "dl_role_09_3.png", "dl_role_10_1.png"}, 3,
                  dir + "/zoom_crafts.png");
    if (frames.count("dl_enemy_01_1.png"))
        zoomSheet(frames,
                  {"dl_enemy_01_1.png", "dl_enemy_02_1.png", "dl_enemy_03_1.png", "dl_enemy_04_1.png",
                   "dl_enemy_05_1.png", "dl_enemy_06_1.png", "dl_enemy_07_1.png"},
                  2.5, dir + "/zoom_enemies.png");
    if (frames.count("dl_scene_01_a.png") && frames.count("dl_role_01_1.png")) battleOne(frames, dir);
    if (frames.count("dl_scene_05_a.png") && frames.count("dl_enemy_bigboss05_1.png"))
        battleFive(frames, dir);
    if (frames.count("dl_menu_title_0.png") && frames.count("background.png")) titleScreen(frames, dir);
    if (frames.count("background.png") && frames.count("icon-go-disable.png")) levelList(frames, dir);
}

}  // namespace artgen
