/*
 * Drives the settings panel from one table, kRows. init makes a SettingItem for each entry and
 * shows the profile's flag on it; the item's tag later leads a tap back to the same entry. Rows,
 * close button and Controls button all report to menuItemCallBack, which handles the two special
 * tags first and passes rows on to toggle. The profile holds the state, and the rows only display
 * it.
 */
#include "screens/SettingLayer.h"

#include "data/QoUserAppInfo.h"
#include "engine/core/Create.h"
#include "engine/scene/Director.h"
#include "frame/AudioManager.h"
#include "frame/ControlsSetup.h"
#include "frame/LangText.h"
#include "frame/SceneManager.h"
#include "kit/BuildButtonItem.h"
#include "kit/ReadyButtons.h"
#include "screens/DialogFrame.h"

using namespace engine;

namespace {

constexpr float kOuterHeight = 360;

// A row of the panel: its tag, its title's text key, how far below the well's top edge it
// sits, and the profile switch it shows.
struct Row {
    int tag;
    const char* titleKey;
    float belowTop;
    // A pointer to member lets init read and toggle flip the right switch without a case for each
    // row.
    bool QoUserAppInfo::*flag;
};
// The rows are 50 apart, from 30 to 280 below the well's top. A further row would come at 330, so
// check kOuterHeight before adding one.
constexpr Row kRows[] = {
    {SettingLayer::kMusicTag, "Music", 30, &QoUserAppInfo::music},
    {SettingLayer::kSoundTag, "Sound", 80, &QoUserAppInfo::sound},
    {SettingLayer::kLeftHandTag, "LeftHand", 130, &QoUserAppInfo::lefthand},
    {SettingLayer::kBulletOutlineTag, "BulletOutline", 180, &QoUserAppInfo::bulletoutline},
    {SettingLayer::kDimBackgroundTag, "DimBackground", 230, &QoUserAppInfo::dimbackground},
    {SettingLayer::kSmoothTexturesTag, "SmoothTextures", 280, &QoUserAppInfo::smoothtextures},
};

// Gives null for a tag outside the table, such as kCloseTag or kControlsTag.
const Row* rowOf(int tag) {
    for (const Row& row : kRows)
        if (row.tag == tag) return &row;
    return nullptr;
}

}  // namespace

SettingLayer* SettingLayer::create() {
    return engine::create<SettingLayer>();
}

bool SettingLayer::init() {
    if (!ColorLayer::initWithColor({0, 0, 0, 100})) return false;
    const Size win = getContentSize();
    dialog_frame::Panels panels = dialog_frame::addFrame(this, kOuterHeight, "Setting");
    // Must be set before the buttons below are added, and getRow searches it later.
    buttonLayer = panels.buttons;

    if (ButtonItem* close = ButtonItem::createItem("btn_cancel.png", ButtonItem::kStyleShrink)) {
        close->setTag(kCloseTag);
        close->setPosition(win.width - 25, panels.innerSize.height / 2 + panels.outerCentre.y + 20);
        close->setTarget(this, &SettingLayer::menuItemCallBack);
        buttonLayer->addChild(close);
    }

    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    for (const Row& row : kRows) {
        SettingItem* item = SettingItem::create();
        // A row that could not be made leaves a gap; the others keep their places, which come from
        // the table and not from a running count.
        if (!item) continue;
        item->setTag(row.tag);
        item->setTitle(LangText::LocalString(row.titleKey));
        item->setData(profile->*row.flag);
        item->setPosition(win.width / 2, panels.innerTop() - row.belowTop);
        item->setTarget(this, &SettingLayer::menuItemCallBack);
        buttonLayer->addChild(item);
    }
    if (ControlsSetup::current()) addControlsButton(panels);
    setKeyEnabled(true);
    return true;
}

void SettingLayer::addControlsButton(const dialog_frame::Panels& panels) {
    ButtonItem* controls =
        global::BuildButtonItem("common_btn_07.png", LangText::LocalString("Controls"), 14);
    if (!controls) return;
    controls->setTag(kControlsTag);
    // Under the panel, whatever rows it holds.
    const float panelBottom = panels.outerCentre.y - kOuterHeight / 2;
    // With the panel's bottom at 60 and a button 30 high, this gives 60 - 15 - 8 = 37.
    controls->setPosition(getContentSize().width / 2,
                          panelBottom - controls->getContentSize().height / 2 - 8);
    controls->setTarget(this, &SettingLayer::menuItemCallBack);
    buttonLayer->addChild(controls);
}

SettingItem* SettingLayer::getRow(int tag) const {
    // The cast also turns a tag that belongs to another kind of button into null, and before init
    // there is no layer to search.
    return buttonLayer ? dynamic_cast<SettingItem*>(buttonLayer->getChildByTag(tag)) : nullptr;
}

void SettingLayer::menuItemCallBack(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    if (button->getTag() == kCloseTag) {
        // Nothing may use this layer after the pop-up is hidden, hence the immediate return.
        SceneManager::hidePop();
        return;
    }
    if (button->getTag() == kControlsTag) {
        SceneManager::showControls();
        return;
    }
    if (auto* row = dynamic_cast<SettingItem*>(button)) toggle(*row);
}

void SettingLayer::toggle(SettingItem& item) {
    const Row* row = rowOf(item.getTag());
    if (!row) return;
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    // A reference into the profile, so the flip changes the profile itself and the save that
    // follows writes the new value.
    bool& flag = profile->*row->flag;
    flag = !flag;
    profile->SaveUserAppInfo();
    item.setData(flag);
    // Sound effects follow their switch by themselves, and the next battle reads the hand and
    // the readability aids; only the music playing now must be told.
    if (row->tag == kMusicTag) flag ? AudioManager::resumeBgMusic() : AudioManager::stopBgMusic();
    // The pictures change at once, the panel's own among them.
    if (row->tag == kSmoothTexturesTag) applyTextureFilter(*profile);
}

// Static, and fed from the profile alone, so it works with no panel open.
void SettingLayer::applyTextureFilter(const QoUserAppInfo& profile) {
    Director::instance().getRenderer().setTextureFilter(profile.smoothtextures ? TextureFilter::Linear
                                                                               : TextureFilter::Nearest);
}

void SettingLayer::keyBackClicked() {
    SceneManager::hidePop();
}
