#pragma once
#include <cairo.h>

// Tool symbols shared by the head-up display and the store: shield, magnet, bomb, missile
// boost and the extra life.
namespace artgen {

enum class Emblem { Shield, Magnet, Bomb, Boost, Heart };

// Draws the symbol centred on (cx, cy), `size` points across; `dim` draws it in greys.
void paintEmblem(cairo_t* cr, Emblem emblem, double cx, double cy, double size, bool dim = false);

}  // namespace artgen
