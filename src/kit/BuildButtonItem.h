#pragma once
#include <string>

#include "frame/Global.h"
#include "kit/ButtonItem.h"

// The caption button of the `global` helpers. It lives here, beside the button it makes,
// because the application frame (app/) sits below the widgets and may not see them.
namespace global {

// A shrinking button on the image with a caption in the game's font: white text over a
// dark, half-transparent shadow one point to the right and one below. Null when the image
// is not in the frame cache.
ButtonItem* BuildButtonItem(const std::string& image, const std::string& text, float fontSize);

}  // namespace global
