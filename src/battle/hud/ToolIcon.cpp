/*
 * Draws a tool button from stacked pictures and runs its cooldown. setImg builds the pictures and
 * sets the time, setData picks which of them show for a count, and startTimer runs the sweep
 * beside a scheduled timerEnd. The look depends on both the count and isInCooding, so timerEnd
 * calls setData again with the stored count.
 */
#include "battle/hud/ToolIcon.h"

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "kit/Caption.h"

using namespace engine;

namespace {

constexpr const char* kTimerEndKey = "timerEnd";

Sprite* addCorner(Node* icon, const std::string& frameName, int tag) {
    Sprite* picture = Sprite::createWithSpriteFrameName(frameName);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    icon->addChild(picture, 0, tag);
    return picture;
}

}  // namespace

ToolIcon* ToolIcon::create() {
    return engine::create<ToolIcon>();
}

bool ToolIcon::init() {
    if (!ButtonItem::init() || !setFrames("dl_ui_c_b1.png")) return false;
    // A tool has no second picture to toggle to: it answers a press by shrinking.
    setpressStyle(kStyleShrink);
    const float h = getBoundingBox().size.height;
    Sprite* badge = Sprite::createWithSpriteFrameName("number_c_bg.png");
    badge->setAnchorPoint({0, 1});
    badge->setPosition(0, h - 2);
    // The badge is added before setImg adds the pictures, so its higher z keeps it in front of
    // them.
    addChild(badge, kBadgeZ, kBadgeTag);
    if (Label* count = caption::add(this, "", 9, {4, h - 4})) {
        count->setAnchorPoint({0, 1});
        count->setTag(kCountTag);
        reorderChild(count, kBadgeZ);
    }
    return true;
}

void ToolIcon::setImg(const std::string& name, float seconds) {
    showNumber = 1;
    time = seconds;
    // The old pictures go first, so a second call replaces them instead of stacking new ones on
    // top.
    removeChildByTag(kAddPictureTag);
    removeChildByTag(kDimPictureTag);
    if (addWeaponTimer) removeChild(addWeaponTimer);
    addCorner(this, name + "_add.png", kAddPictureTag);
    addCorner(this, name + "_de.png", kDimPictureTag);
    addWeaponTimer = ProgressTimer::create(Sprite::createWithSpriteFrameName(name + ".png"));
    addWeaponTimer->setType(ProgressTimer::Type::Radial);
    addWeaponTimer->setAnchorPoint({0, 0});
    addWeaponTimer->setPosition(0, 0);
    addWeaponTimer->setPercentage(0);
    addChild(addWeaponTimer);
}

void ToolIcon::showChild(int tag, bool shown) {
    if (Node* child = getChildByTag(tag)) child->setVisible(shown);
}

void ToolIcon::setData(int count) {
    val = count;
    if (count >= 1) {
        if (auto* label = dynamic_cast<Label*>(getChildByTag(kCountTag)))
            label->setString(format("%d", count));
        if (showNumber) {
            showChild(kBadgeTag, true);
            showChild(kCountTag, true);
        }
        if (addWeaponTimer) addWeaponTimer->setVisible(true);
        showChild(kDimPictureTag, true);
        showChild(kAddPictureTag, false);
        // A new sweep stands at 0 and would leave a ready tool looking dim, so it is filled;
        // during a cooldown the running sweep is left alone.
        if (!isInCooding && addWeaponTimer && addWeaponTimer->getPercentage() == 0)
            addWeaponTimer->setPercentage(100);
    } else {
        showChild(kBadgeTag, false);
        showChild(kCountTag, false);
    }
    // An empty tool keeps its sweep until a running cooldown ends.
    if (!isInCooding && count <= 0) {
        showChild(kDimPictureTag, false);
        if (addWeaponTimer) addWeaponTimer->setVisible(false);
        showChild(kAddPictureTag, true);
    }
}

// A call during a cooldown changes nothing: with a time of 10, a second call at 4 s still ends at
// 10.
void ToolIcon::startTimer() {
    if (isInCooding) return;
    isInCooding = true;
    if (addWeaponTimer) {
        addWeaponTimer->stopAllActions();
        addWeaponTimer->setPercentage(0);
        addWeaponTimer->runAction(ProgressFromTo::create(time, 0, 100));
    }
    scheduleOnce(
        kTimerEndKey, [this](float) { timerEnd(); }, time);
}

void ToolIcon::timerEnd() {
    if (PlayingScene* battle = PlayingScene::current()) {
        if (getTag() == kShieldTool && battle->getPlayer()) battle->getPlayer()->setShield(false);
        if (getTag() == kMagnetTool) battle->magnetActive = false;
    }
    // Cleared before setData, which otherwise would keep an empty tool on its sweep: a count that
    // fell to 0 during the cooldown gets its add picture here.
    isInCooding = false;
    setData(val);
}

// The scheduled end belongs to this node and the sweep to the child, so both are held to finish
// together.
void ToolIcon::pauseTimer() {
    pause();
    if (addWeaponTimer) addWeaponTimer->pause();
}

void ToolIcon::resumeTimer() {
    resume();
    if (addWeaponTimer) addWeaponTimer->resume();
}

// x is the icon's centre: for an icon 40 wide on a screen 480 wide it is 30 on the left or 450 on
// the right.
void ToolIcon::placeInColumn(bool leftHanded, float y) {
    const float half = getContentSize().width / 2;
    const float x =
        leftHanded ? kColumnMargin + half : Director::instance().getWinSize().width - kColumnMargin - half;
    setPosition(x, y);
}
