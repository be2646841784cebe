/*
 * Measures text and turns it into cairo paths, using two FreeType fonts wrapped as cairo font
 * faces. loadFonts must succeed before measureText or textPath is called, and unloadFonts comes
 * last. The library and the faces are shared globals, so each public function that touches them
 * holds fontLock.
 */
#include "tools/artgen/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace artgen {

namespace {

const char* const kLatinFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kChineseFile = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

std::mutex fontLock;
FT_Library library = nullptr;
FT_Face faces[2] = {nullptr, nullptr};
cairo_font_face_t* cairoFaces[2] = {nullptr, nullptr};
const cairo_user_data_key_t faceKey{};

// Cairo calls this when the last reference to a font face goes, so the FreeType face lives as long
// as cairo needs it.
void doneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

// A scratch context for measuring and for turning glyphs into paths at a plain scale.
void setFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, cairoFaces[static_cast<int>(font)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

bool loadFonts(std::string& error) {
    std::lock_guard<std::mutex> guard(fontLock);
    if (library) return true;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType did not start";
        return false;
    }
    // The order must match the Font enum, whose value is the index.
    const char* files[2] = {kLatinFile, kChineseFile};
    for (int i = 0; i < 2; ++i) {
        if (FT_New_Face(library, files[i], 0, &faces[i]) != 0) {
            error = std::string("missing font file ") + files[i];
            return false;
        }
        cairoFaces[i] = cairo_ft_font_face_create_for_ft_face(faces[i], 0);
        cairo_font_face_set_user_data(cairoFaces[i], &faceKey, faces[i], doneFace);
    }
    return true;
}

void unloadFonts() {
    std::lock_guard<std::mutex> guard(fontLock);
    for (auto*& face : cairoFaces) {
        if (face) cairo_font_face_destroy(face);
        face = nullptr;
    }
    // Cairo's caches may still hold font faces, so they are emptied before the FreeType library
    // goes. No cairo objects may be in use by then.
    cairo_debug_reset_static_data();
    if (library) FT_Done_FreeType(library);
    library = nullptr;
}

TextSize measureText(Font font, double size, const std::string& utf8) {
    std::lock_guard<std::mutex> guard(fontLock);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    setFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // y_bearing is negative above the baseline: -10 with a height of 12 gives ascent 10 and
    // descent 2.
    return {e.x_advance, -e.y_bearing, e.height + e.y_bearing, e.x_bearing, e.width};
}

void textPath(cairo_t* cr, Font font, double size, const std::string& utf8, double x, double y) {
    std::lock_guard<std::mutex> guard(fontLock);
    cairo_save(cr);
    setFont(cr, font, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8.c_str());
    cairo_restore(cr);  // the path is not part of the saved state, so it stays
}

// Takes no lock itself, because both calls lock fontLock and a std::mutex cannot be locked twice
// by one thread.
void textPathCentred(cairo_t* cr, Font font, double size, const std::string& utf8, double cx, double cy) {
    const TextSize t = measureText(font, size, utf8);
    textPath(cr, font, size, utf8, cx - t.inkLeft - t.inkWidth / 2, cy + (t.ascent - t.descent) / 2);
}

}  // namespace artgen
