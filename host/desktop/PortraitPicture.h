#pragma once
#include "engine/core/Geometry.h"

namespace host {

// The game is drawn for a portrait phone: 320 points wide and as tall as the screen's shape
// makes it. On the desktop the picture is the largest portrait one that fits the window, and
// never squarer than 2:3 (320 x 480, the squarest phone the game is made for): a window of
// that shape or taller gets a picture of its own size; a squarer or a wide one gets a 2:3
// picture as tall as the window, with black bars at the sides. The game's frame is this
// picture, never the window: a wide window no longer makes a short, zoomed-in play field.
engine::Size portraitPicture(engine::Size window);

}  // namespace host
