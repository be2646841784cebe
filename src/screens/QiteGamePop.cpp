/*
 * Asks whether to leave the game, on a dim see-through layer over the screen. The dialog frame
 * supplies the panels, and init fills the inner one with the question and a two-item menu whose
 * clicks meet in menuItemCallBack. onEnter notes the frame in which the dialog appeared, and
 * keyBackClicked relies on that note to tell the press that opened the dialog from a later one
 * that closes it.
 */
#include "screens/QiteGamePop.h"

#include <vector>

#include "data/QoUserAppInfo.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Menu.h"
#include "frame/Global.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "kit/BuildButtonItem.h"
#include "kit/Caption.h"
#include "screens/DialogFrame.h"

using namespace engine;

namespace {

constexpr float kOuterHeight = 200;
constexpr float kMessageSize = 16;
constexpr Color3B kMessageColour{251, 224, 45};
constexpr float kButtonScale = 0.8f;
constexpr float kButtonGap = 12;
constexpr float kButtonsY = 35;

}  // namespace

QiteGamePop* QiteGamePop::create() {
    return engine::create<QiteGamePop>();
}

bool QiteGamePop::init() {
    if (!ColorLayer::initWithColor({0, 0, 0, 100})) return false;
    const Size win = getContentSize();
    dialog_frame::Panels panels = dialog_frame::addFrame(this, kOuterHeight, "Tips");
    buttonLayer = panels.buttons;
    // message_ and menu_ stay null in this case, so users of getMessage and getMenu must allow for
    // that.
    if (!panels.inner) return true;  // the frames are missing: logged by the frame cache
    const Size inner = panels.innerSize;

    // The question, wrapped to the well and centred, over its shadow.
    const std::string text = LangText::LocalString("ExtMsg");
    // The wrapping width follows the window, not the panel: a window 480 wide gives lines of up to
    // 432.
    const Size box{win.width - 48, 0};
    // Added before the message so that it is drawn beneath it, 1 point to the right and 1 point
    // down.
    if (Label* shadow =
            Label::create(text, global::GetFontFamaliy(), kMessageSize, box, Label::Alignment::Center)) {
        shadow->setColor(caption::kShadowColour);
        shadow->setOpacity(caption::kShadowOpacity);
        shadow->setPosition(inner.width / 2 + 1, 0.7f * inner.height - 1);
        panels.inner->addChild(shadow);
    }
    message_ = Label::create(text, global::GetFontFamaliy(), kMessageSize, box, Label::Alignment::Center);
    if (message_) {
        message_->setColor(kMessageColour);
        message_->setPosition(inner.width / 2, 0.7f * inner.height);
        panels.inner->addChild(message_);
    }

    // The handler holds a bare pointer to this dialog, so the items must not be clicked once it is
    // gone.
    auto onClick = [this](MenuItem* sender) { menuItemCallBack(sender); };
    std::vector<MenuItem*> items;
    // The order here is the order on screen, Cancel at the left. A button that could not be built
    // is left out and the menu is made from the rest.
    for (MenuItem* item : {global::BuildPanelButton("common_btn_07.png", "common_btn_07_se.png", "Cancel",
                                                    kCancelTag, kButtonScale, onClick),
                           global::BuildPanelButton("common_btn_03.png", "common_btn_03_se.png", "Done",
                                                    kDoneTag, kButtonScale, onClick)})
        if (item) items.push_back(item);
    menu_ = Menu::createWithItems(items);
    if (menu_) {
        menu_->setPosition(inner.width / 2, kButtonsY);
        menu_->alignItemsHorizontallyWithPadding(kButtonGap);
        panels.inner->addChild(menu_);
    }
    setKeyEnabled(true);
    return true;
}

void QiteGamePop::menuItemCallBack(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kCancelTag:
            // Closing takes the same two calls as in keyBackClicked; a change to one belongs in
            // the other as well.
            SceneManager::fnHideAdView();
            SceneManager::hidePop();
            break;
        case kDoneTag:
            // Every change is saved as it is made; one more save leaves nothing to chance.
            QoUserAppInfo::ShareUserAppInfo()->SaveUserAppInfo();
            Log::info("the player leaves the game");
            // Stays last, because ending the director ends the application and the save must be
            // done by then.
            Director::instance().end();
            break;
        default:
            break;
    }
}

void QiteGamePop::onEnter() {
    ColorLayer::onEnter();
    // Noted anew on every entry, so a dialog shown again is compared with its latest appearance.
    shownAtFrame_ = Director::instance().getTotalFrames();
}

// If the dialog appeared in frame 500, a press in frame 500 is ignored and one in frame 501 or
// later closes it.
void QiteGamePop::keyBackClicked() {
    // The back key that opened the dialog goes on to the pop-up layer after the menu, and
    // would find the dialog there already: it is the menu's key, not an answer.
    if (Director::instance().getTotalFrames() == shownAtFrame_) return;
    SceneManager::fnHideAdView();
    SceneManager::hidePop();
}
