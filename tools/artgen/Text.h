#pragma once
#include <cairo.h>

#include <string>

// Letters baked into pictures. Glyph outlines come from two font files through FreeType:
// DejaVu Sans Bold for Latin text and digits, Droid Sans Fallback for Chinese. Glyphs are
// turned into paths under a lock (FreeType faces are not shared across threads safely); the
// paths are then filled and stroked like any other shape.
namespace artgen {

enum class Font { Latin, Chinese };

struct TextSize {
    double width = 0;    // advance width, points
    double ascent = 0;   // above the baseline
    double descent = 0;  // below it
    double inkLeft = 0;  // from the pen position to the first ink
    double inkWidth = 0;
};

// Loads the font files; false (with the missing path in `error`) when one is absent.
bool loadFonts(std::string& error);
// Frees the fonts and cairo's caches before exit.
void unloadFonts();

TextSize measureText(Font font, double size, const std::string& utf8);
// Appends the outline of the text to cr's path with its baseline starting at (x, y).
void textPath(cairo_t* cr, Font font, double size, const std::string& utf8, double x, double y);
// The same, centred on cx and with the letters' ink box centred vertically on cy.
void textPathCentred(cairo_t* cr, Font font, double size, const std::string& utf8, double cx, double cy);

}  // namespace artgen
