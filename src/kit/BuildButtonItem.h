#pragma once
#include <string>

#include "engine/widgets/Menu.h"
#include "frame/Global.h"
#include "kit/ButtonItem.h"

// The caption button of the `global` helpers. It lives here, beside the button it makes,
// because the application frame (app/) sits below the widgets and may not see them.
namespace global {

// A shrinking button on the image with a caption in the game's font: white text over a
// dark, half-transparent shadow one point to the right and one below. Null when the image
// is not in the frame cache.
ButtonItem* BuildButtonItem(const std::string& image, const std::string& text, float fontSize);

// A panel's or dialog's menu button: the localized caption of `textKey` on its plate (size
// 16), and on the pressed plate one size smaller, scaled to `scale` and tagged. Null when a
// plate is missing.
engine::MenuItem* BuildPanelButton(const char* plate, const char* pressedPlate, const char* textKey, int tag,
                                   float scale, engine::MenuItem::Callback onClick);

}  // namespace global
