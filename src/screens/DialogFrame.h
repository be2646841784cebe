#pragma once
#include "engine/scene/Layer.h"
#include "engine/widgets/NineSlice.h"
#include "kit/ButtonLayer.h"

// What the quit dialog and the settings panel share: a dim veil over the window, an outer
// frame of the given height just above the middle, the well inside it and, standing on the
// well's top edge, a selected tab with the dialog's title. The dialog's buttons go into its
// button layer (z order 10), made here.
namespace dialog_frame {

inline constexpr int kButtonsZOrder = 10;

struct Panels {
    ButtonLayer* buttons = nullptr;
    engine::NineSlice* outer = nullptr;
    engine::NineSlice* inner = nullptr;
    engine::Size innerSize;
    engine::Vec2 outerCentre, innerCentre;

    // The y of the well's top edge, where the tab stands.
    float innerTop() const { return innerCentre.y + innerSize.height / 2; }
};

// The dialog must have been set up as a coloured layer over the window already.
Panels addFrame(engine::ColorLayer* dialog, float outerHeight, const char* titleKey);

}  // namespace dialog_frame
