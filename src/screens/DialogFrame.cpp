/*
 * Builds the common body of a dialog from one height: every other measure follows from the window
 * size and fixed margins. The caller gets the pieces back in Panels to place its own content, and
 * they stay children of the dialog.
 */
#include "screens/DialogFrame.h"

#include "engine/assets/SpriteFrameCache.h"
#include "kit/ReadyButtons.h"
#include "screens/ScreenFrame.h"

using namespace engine;

namespace dialog_frame {

namespace {

constexpr uint8_t kOuterOpacity = 200;
// The well is this much lower than the frame, and this much smaller each way.
constexpr float kInnerDrop = 16;
constexpr float kInnerMarginX = 18;
constexpr float kInnerMarginY = 53;
// The tab's foot sinks a little into the well's edge.
constexpr float kTabSink = 4;

}  // namespace

Panels addFrame(ColorLayer* dialog, float outerHeight, const char* titleKey) {
    SpriteFrameCache::instance().addSpriteFramesWithFile("common.plist");
    const Size win = dialog->getContentSize();
    Panels panels;
    panels.buttons = ButtonLayer::create();
    dialog->addChild(panels.buttons, kButtonsZOrder);

    panels.outerCentre = {win.width / 2, win.height / 2 + 30};
    panels.outer =
        screen_frame::addPanel(dialog, "content_box1.png", {win.width - 28, outerHeight}, panels.outerCentre);
    if (panels.outer) panels.outer->setOpacity(kOuterOpacity);
    // With an outer height of 300 the well is 247 high. Its centre is 16 lower, so its top edge is
    // 42.5 below the frame's, leaving room for the tab, and its foot 10.5 above the frame's.
    panels.innerSize = {win.width - 28 - kInnerMarginX, outerHeight - kInnerMarginY};
    panels.innerCentre = {panels.outerCentre.x, panels.outerCentre.y - kInnerDrop};
    panels.inner = screen_frame::addPanel(dialog, "content_box0.png", panels.innerSize, panels.innerCentre);

    if (tab_item* tab = tab_item::create()) {
        tab->setData(titleKey, true);
        tab->setAnchorPoint({0.5f, 0});
        // Anchored at the middle of its foot, so the tab's left edge is half its own width from
        // the dialog's left.
        tab->setPosition(tab->getContentSize().width, panels.innerTop() - kTabSink);
        panels.buttons->addChild(tab);
    }
    return panels;
}

}  // namespace dialog_frame
