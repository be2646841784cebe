#pragma once
#include <cairo.h>

#include "tools/artgen/Manifest.h"
#include "tools/artgen/Paint.h"

// The drawing families. Each draws one frame into cr, which is scaled to points with its
// origin at the frame's top-left corner; the frame is f.width x f.height points.
namespace artgen {

void drawCraft(cairo_t* cr, const FrameSpec& f);       // crafts.cpp
void drawEnemy(cairo_t* cr, const FrameSpec& f);       // enemies.cpp
void drawBoss(cairo_t* cr, const FrameSpec& f);        // bosses.cpp
void drawBullet(cairo_t* cr, const FrameSpec& f);      // bullets.cpp
void drawEffect(cairo_t* cr, const FrameSpec& f);      // effects.cpp
void drawPickup(cairo_t* cr, const FrameSpec& f);      // pickups.cpp
void drawHud(cairo_t* cr, const FrameSpec& f);         // hud.cpp
void drawUi(cairo_t* cr, const FrameSpec& f);          // ui.cpp
void drawBackground(cairo_t* cr, const FrameSpec& f);  // backgrounds.cpp
void drawLettering(cairo_t* cr, const FrameSpec& f);   // lettering.cpp

// A battle craft (facing up) centred on (cx, cy) at `scale` times its flight size; the menus
// reuse it for portraits.
void paintCraft(cairo_t* cr, int craft, int step, double cx, double cy, double scale);

// The signature colour of a craft (1..10): its stripes, engine glow and shots.
Rgba craftAccent(int craft);

// Routes a frame to its family.
void drawFrame(cairo_t* cr, const FrameSpec& f);

}  // namespace artgen
