/*
 * Shows a picture for a set time while a radial cover fills over it. setImg has to give the
 * picture and the time before startTimer uses them. The cover's sweep and the scheduled timerEnd
 * are separate clocks of equal length, so they are started, held and resumed together.
 */
#include "battle/hud/TipIcon.h"

#include "battle/PlayingScene.h"
#include "battle/craft/ChosenCraft.h"
#include "battle/craft/Player.h"
#include "data/RoleConfigObject.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {
constexpr const char* kTimerEndKey = "timerEnd";
}  // namespace

TipIcon* TipIcon::create() {
    return engine::create<TipIcon>();
}

bool TipIcon::init() {
    if (!Sprite::init()) return false;
    Sprite* picture = Sprite::create();
    picture->setAnchorPoint({0, 0});
    addChild(picture, 0, kPictureTag);
    addWeaponTimer = ProgressTimer::create(Sprite::createWithSpriteFrameName("tipsicon_cover.png"));
    addWeaponTimer->setType(ProgressTimer::Type::Radial);
    addWeaponTimer->setAnchorPoint({0, 0});
    addWeaponTimer->setPercentage(0);
    addChild(addWeaponTimer);
    return true;
}

void TipIcon::setImg(const std::string& frameName, float seconds) {
    time = seconds;
    auto* picture = static_cast<Sprite*>(getChildByTag(kPictureTag));
    picture->setSpriteFrame(frameName);
    // As large as the picture, so that it is placed by its centre like any sprite.
    setContentSize(picture->getContentSize());
}

void TipIcon::startTimer() {
    setVisible(true);
    // The old end is cancelled, or it would cut the new run short: with a time of 10, a restart at
    // 4 s ends at 14, not at 10.
    if (isInCooding) {
        unschedule(kTimerEndKey);
        addWeaponTimer->stopAllActions();
    }
    isInCooding = true;
    addWeaponTimer->setPercentage(0);
    addWeaponTimer->runAction(ProgressFromTo::create(time, 0, 100));
    scheduleOnce(
        kTimerEndKey, [this](float) { timerEnd(); }, time);
}

// Only the weapon notice puts the chosen craft's configured weapon back; the notice is hidden in
// either case.
void TipIcon::timerEnd() {
    PlayingScene* battle = PlayingScene::current();
    if (getTag() == kWeaponTip && battle && battle->getPlayer()) {
        if (RoleConfigObject* config = chosen_craft::config())
            battle->getPlayer()->setPlayerWeaponLevel(config->getAttackLevel(), config->getAttackType(),
                                                      config->getAddAttackLevel());
    }
    isInCooding = false;
    setVisible(false);
}

// The end is scheduled on this node but the sweep runs on the child, so each needs its own pause.
void TipIcon::pauseTimer() {
    pause();
    addWeaponTimer->pause();
}

void TipIcon::resumeTimer() {
    resume();
    addWeaponTimer->resume();
}
