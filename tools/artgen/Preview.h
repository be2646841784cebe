#pragma once
#include <string>
#include <vector>

#include "tools/artgen/AtlasWriter.h"

namespace artgen {

// Writes, for looking at the art: one contact sheet per atlas (every frame on a checkerboard
// with its name) and mock screens put together from the frames as the game places them (a
// battle, a boss battle, the title screen and the level list). Nothing the game loads.
void writePreviews(const std::vector<ComposedAtlas>& atlases, const std::string& dir);

}  // namespace artgen
