/*
 * Dresses ButtonItem as the ready-made buttons of the menus. Each init runs the base set-up, then
 * loads the background frame, sets the press style and lays pictures or captions over it. That
 * order matters: the base init resets the style to toggle, and the button has no size to place
 * things by until its frame is set. Data setters later find the children by tag.
 */
#include "kit/ReadyButtons.h"

#include "engine/core/Create.h"
#include "frame/LangText.h"
#include "kit/Caption.h"

using namespace engine;

namespace {

// A picture centred on a point of the button.
void addPicture(Node* button, const std::string& frameName, Vec2 at, int tag = Node::kInvalidTag) {
    Sprite* picture = Sprite::createWithSpriteFrameName(frameName);
    picture->setPosition(at);
    button->addChild(picture, 0, tag);
}

}  // namespace

// ---- add_button, back_button, home_button ----

add_button* add_button::create() {
    return engine::create<add_button>();
}

bool add_button::init() {
    // A missing background frame ends init here, before any child is added.
    if (!ButtonItem::init() || !setFrames("common_btn_02.png")) return false;
    setpressStyle(kStyleShrink);
    // Nothing has scaled the button yet, so the bounding box has the size of the background frame,
    // and fractions of it are valid child positions.
    Size s = getBoundingBox().size;
    addPicture(this, "btn_add.png", {0.5f * s.width, 0.55f * s.height});
    return true;
}

back_button* back_button::create() {
    return engine::create<back_button>();
}

bool back_button::init() {
    if (!ButtonItem::init() || !setFrames("common_btn_04.png")) return false;
    setpressStyle(kStyleShrink);
    Size s = getBoundingBox().size;
    addPicture(this, "btn_back.png", {0.5f * s.width, 0.5f * s.height + 2});
    return true;
}

home_button* home_button::create() {
    return engine::create<home_button>();
}

bool home_button::init() {
    if (!ButtonItem::init() || !setFrames("common_btn_04.png")) return false;
    setpressStyle(kStyleShrink);
    Size s = getBoundingBox().size;
    addPicture(this, "btn_home.png", {0.5f * s.width, 0.5f * s.height + 2});
    return true;
}

// ---- play_button ----

play_button* play_button::create() {
    return engine::create<play_button>();
}

bool play_button::init() {
    if (!ButtonItem::init() || !setFrames("common_btn_03.png")) return false;
    setpressStyle(kStyleShrink);
    Size s = getBoundingBox().size;
    std::string text = LangText::LocalString("Play");
    // Added before the white caption so that it lies beneath, one point to the right and one
    // lower.
    if (Label* shadow = caption::add(this, text, 18, {0.5f * s.width + 1, 0.5f * s.height + 1}))
        shadow->setColor({141, 46, 4});
    caption::add(this, text, 18, {0.5f * s.width, 0.5f * s.height + 2});
    return true;
}

// ---- upgrade_button ----

upgrade_button* upgrade_button::create() {
    return engine::create<upgrade_button>();
}

bool upgrade_button::init() {
    if (!ButtonItem::init() || !setFrames("common_btn_07.png")) return false;
    setpressStyle(kStyleShrink);
    Size s = getBoundingBox().size;
    // Both labels start empty and sit right of the middle, at 0.6 of the width, leaving the left
    // side to the currency icon.
    caption::addShadow(this, "", 16, {0.6f * s.width + 1, 0.5f * s.height + 1}, kShadowTag);
    caption::add(this, "", 16, {0.6f * s.width, 0.5f * s.height + 2}, kTextTag);
    addPicture(this, "Coins.png", {22, 24}, kIconTag);
    return true;
}

void upgrade_button::setData(int currency, const std::string& text) {
    caption::setText(this, {kShadowTag, kTextTag}, text);
    // Currency 1 shows gems; any other value shows coins. If no sprite carries the tag, the cast
    // gives null and the icon is skipped.
    if (auto* icon = dynamic_cast<Sprite*>(getChildByTag(kIconTag)))
        icon->setSpriteFrame(currency == 1 ? "Gems.png" : "Coins.png");
}

// ---- tab_item ----

tab_item* tab_item::create() {
    return engine::create<tab_item>();
}

bool tab_item::init() {
    if (!ButtonItem::init() || !setFrames("tab_bg.png")) return false;
    // A press leaves a tab's look alone; setSelected alone decides which background shows.
    setpressStyle(kTabStyle);
    Size s = getBoundingBox().size;
    caption::addShadow(this, "", 18, {0.5f * s.width + 1, 0.5f * s.height - 1}, kShadowTag);
    caption::add(this, "", 18, {0.5f * s.width, 0.5f * s.height}, kTextTag);
    return true;
}

void tab_item::setSelected(bool selected) {
    selected_ = selected;
    // Replaces just the frame on show, not the stored first frame of ButtonItem.
    setSpriteFrame(selected ? "tab_bg_selected.png" : "tab_bg.png");
}

void tab_item::setData(const std::string& textKey, bool selected) {
    // The background comes first because the room below is measured from the frame on show, and
    // the text comes before fitWidth because the scale depends on the new text's width.
    setSelected(selected);
    caption::setText(this, {kShadowTag, kTextTag}, LangText::LocalString(textKey));
    // A long title is narrowed to the tab rather than spilling over its neighbours.
    const float room = getContentSize().width - 2 * kTitleMargin;
    // Shadow and text hold the same string at the same font size, so they get the same scale and
    // stay in step.
    for (int tag : {kShadowTag, kTextTag})
        caption::fitWidth(dynamic_cast<Label*>(getChildByTag(tag)), room);
}

// ---- SettingItem ----

SettingItem* SettingItem::create() {
    return engine::create<SettingItem>();
}

bool SettingItem::init() {
    if (!ButtonItem::init() || !setFrames("table_item_bg_normal.png")) return false;
    // The row does not change under the finger; its feedback is the check box, which setData
    // switches.
    setpressStyle(kStyleNone);
    if (Label* shadow = caption::addShadow(this, "", 14, {11, 11}, kShadowTag))
        shadow->setAnchorPoint({0, 0});
    // Anchored at the lower left, so a title of any length starts at the same x and grows to the
    // right.
    if (Label* text = caption::add(this, "", 14, {10, 12}, kTextTag)) text->setAnchorPoint({0, 0});
    // Placed from the right edge, so it keeps its distance of 30 whatever the width of the row's
    // frame.
    addPicture(this, "check_off.png", {getContentSize().width - 30, 20}, kCheckTag);
    return true;
}

void SettingItem::setTitle(const std::string& text) {
    caption::setText(this, {kShadowTag, kTextTag}, text);
}

void SettingItem::setData(bool on) {
    // Changes the picture only; a click does not flip it by itself, so the caller passes the new
    // state in.
    if (auto* box = dynamic_cast<Sprite*>(getChildByTag(kCheckTag)))
        box->setSpriteFrame(on ? "check_on.png" : "check_off.png");
}
