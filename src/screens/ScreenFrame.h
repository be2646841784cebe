#pragma once
#include "engine/scene/Layer.h"
#include "engine/widgets/NineSlice.h"
#include "kit/ButtonLayer.h"

// What the craft, level and store screens and the shop panels share: the backdrop, the
// currency bar along the top and the panel frames, placed from the window and the room the
// host's banner needs (SceneManager::fnGetAdHeight).
namespace screen_frame {

// The coin shop button beside the coin counter.
inline constexpr int kCoinShopTag = 61;
// The currency bar and the screen's buttons.
inline constexpr int kCountersZOrder = 5;
inline constexpr int kButtonsZOrder = 10;
// The tables of the shops hear touches before the battle's craft (priority 0, which takes
// every touch it gets): over a battle, a touch on a row buys instead of flying the craft.
inline constexpr int kPopUpTablePriority = -1;

// "background.png" centred and scaled to cover the window.
void addBackground(engine::Node* screen);

// The coin counter at the top left and, while the profile's shop switch is on, the gem
// counter at the top right and the coin shop button (tag 61, into `buttons`); then the top
// bar under them. The caller sets the shop button's target.
ButtonItem* addCurrencyBar(engine::Node* screen, ButtonLayer* buttons);

// A nine-slice panel of `frameName` at `size`, centred on `centre`, in `parent`.
engine::NineSlice* addPanel(engine::Node* parent, const char* frameName, engine::Size size,
                            engine::Vec2 centre);

// The two panels of the level list and the shops: an outer frame and the well inside it.
struct ListPanels {
    engine::NineSlice* outer = nullptr;
    engine::NineSlice* inner = nullptr;
    engine::Size outerSize, innerSize;
    engine::Vec2 outerCentre, innerCentre;

    float innerTop() const { return innerCentre.y + innerSize.height / 2; }
};
ListPanels addListPanels(engine::Node* parent);

}  // namespace screen_frame
