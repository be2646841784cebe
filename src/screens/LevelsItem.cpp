/*
 * Builds a list row once and can then fill it again with any record. init makes the children
 * empty, under fixed tags; setData finds them by tag, writes the texts and the locked or open
 * look, and lets hightLight lay the selection over that. The row keeps no reference to the record,
 * so a later change in the record shows only after another setData.
 */
#include "screens/LevelsItem.h"

#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/NumberLabel.h"
#include "frame/Global.h"
#include "kit/Caption.h"

using namespace engine;

namespace {

constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kLockedTitle{186, 244, 254};
constexpr Color3B kChosen{255, 234, 0};
constexpr Color3B kIntroColour{0, 135, 157};
// The teal of the description is lost on the blue of the chosen row; there it is lighter.
constexpr Color3B kChosenIntroColour{175, 235, 250};
// The texts stop short of the go arrow at the right.
constexpr float kTextLeft = 42;
constexpr float kTextRightMargin = 34;

// The label is anchored at its lower left corner, so the given point is where its box begins. The
// row's own size is read here, so its background frame must be set first.
Label* addText(Node* row, float fontSize, Vec2 at, float boxHeight, int tag) {
    // A row 300 wide leaves 300 - 42 - 34 = 224 for the text.
    const float width = row->getContentSize().width - kTextLeft - kTextRightMargin;
    Label* label = Label::create("", global::GetFontFamaliy(), fontSize, {width, boxHeight});
    label->setAnchorPoint({0, 0});
    label->setPosition(at);
    row->addChild(label, 0, tag);
    return label;
}

// A child that was not made is passed over, as the number may be.
void setLabelColour(Node* row, int tag, Color3B colour) {
    if (Node* child = row->getChildByTag(tag)) child->setColor(colour);
}

}  // namespace

levels_item* levels_item::create() {
    return engine::create<levels_item>();
}

bool levels_item::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("table_item_bg_normal.png");
    const Size s = getContentSize();

    // Added before the title and at the same z order, so it is drawn beneath it, one unit to the
    // right and one down.
    Label* shadow = addText(this, 13, {kTextLeft + 1, 19}, 17, kTitleShadowTag);
    shadow->setColor(caption::kShadowColour);
    shadow->setOpacity(caption::kShadowOpacity);
    addText(this, 13, {kTextLeft, 20}, 17, kTitleTag);
    addText(this, 10, {kTextLeft, 6}, 13, kIntroTag)->setColor(kIntroColour);

    Sprite* disc = Sprite::createWithSpriteFrameName("min-cile-bg.png");
    disc->setPosition(22, s.height / 2);
    disc->setOpacity(200);
    addChild(disc);
    if (NumberLabel* number = NumberLabel::create("", "numbers_green_10.png", 10, 14, '.')) {
        // Half of the 10 and 14 given to create, taken off the disc's centre.
        number->setPosition(22 - 5, s.height / 2 - 7);
        addChild(number, 0, kNumberTag);
    }
    Sprite* go = Sprite::createWithSpriteFrameName("icon-go.png");
    go->setPosition(s.width - 20, s.height / 2);
    addChild(go, 0, kGoTag);
    // On the lower right of the disc, clear of the number and of the texts.
    Sprite* lock = Sprite::createWithSpriteFrameName("icon-lock.png");
    lock->setPosition(33, s.height / 2 - 8);
    // Hidden until setData knows whether the level is locked.
    lock->setVisible(false);
    addChild(lock, 1, kLockTag);
    return true;
}

void levels_item::setData(const LevelObject& row) {
    const bool english = QoUserAppInfo::ShareUserAppInfo()->lang == 0;
    caption::setText(this, {kTitleShadowTag, kTitleTag}, english ? row.getTitle_en() : row.getTitle());
    caption::setText(this, {kIntroTag}, english ? row.getIntro_en() : row.getIntro());
    if (auto* number = dynamic_cast<NumberLabel*>(getChildByTag(kNumberTag))) {
        // orderid counts from 0, the player from 1: orderid 0 shows as 1.
        number->setString(format("%d", row.getorderid() + 1));
        // Puts back the plain colour a reused row may have lost to a chosen record; hightLight
        // does not do so for an unchosen one.
        number->setColor(kWhite);
    }
    const bool enabled = row.getIsEnable();
    setLabelColour(this, kTitleTag, enabled ? kWhite : kLockedTitle);
    if (auto* go = dynamic_cast<Sprite*>(getChildByTag(kGoTag)))
        go->setSpriteFrame(enabled ? "icon-go.png" : "icon-go-disable.png");
    if (Node* lock = getChildByTag(kLockTag)) lock->setVisible(!enabled);
    // Has to come last, since the colours set above would otherwise paint over the yellow of a
    // chosen row.
    hightLight(row.getSelected(), enabled);
}

// A locked row never looks chosen, even when its record is selected. The plain branch restores
// only the background and the description; the name and number get their base colours from
// setData.
void levels_item::hightLight(bool selected, bool enabled) {
    if (selected && enabled) {
        setSpriteFrame("table_item_bg_blue.png");
        setLabelColour(this, kTitleTag, kChosen);
        setLabelColour(this, kNumberTag, kChosen);
        setLabelColour(this, kIntroTag, kChosenIntroColour);
    } else {
        setSpriteFrame("table_item_bg_normal.png");
        setLabelColour(this, kIntroTag, kIntroColour);
    }
}
