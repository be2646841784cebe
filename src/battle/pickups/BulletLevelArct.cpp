/*
 * Turns the shared pickup into a drifting chip whose look has two stages, both driven by aliveTime
 * from the base class's frame step. Touching the craft raises the battle's attack count by one.
 */
#include "battle/pickups/BulletLevelArct.h"

#include "battle/PlayingScene.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "frame/AudioManager.h"

using namespace engine;

namespace {
constexpr const char* kLook = "dl_ui_d_05";
}

BulletLevelArct* BulletLevelArct::create() {
    return engine::create<BulletLevelArct>();
}

bool BulletLevelArct::init() {
    if (!DropArticle::init()) return false;
    // A chip has its size from the start: holding it on screen at its drop point needs it.
    setSpriteFrame("dl_ui_d_051.png");
    return true;
}

void BulletLevelArct::spawnAt(Vec2 point) {
    DropArticle::spawnAt(point);
    // The drift comes after the placing, so it replaces whatever the edge handling did to
    // velocity.
    driftAway();
}

void BulletLevelArct::startLook() {
    isBlinking = false;
    runAction(RepeatForever::create(LoadAnimationActionEndFrame(3, 1, 0.2f, kLook)));
}

void BulletLevelArct::age() {
    if (aliveTime > 15 && !isBlinking) {
        // The flag lets the switch happen once; otherwise the actions would restart on each later
        // frame and never play through.
        isBlinking = true;
        stopAllActions();
        runAction(RepeatForever::create(
            Spawn::create({LoadAnimationActionEndFrame(3, 1, 0.2f, kLook), magentaFlash()})));
    }
    if (aliveTime > 20) removeFromParent(true);
}

void BulletLevelArct::AddPropertyForShip() {
    AudioManager::playEffectMusic("get_bs");
    if (PlayingScene* battle = PlayingScene::current()) battle->addAttackCount(1);
}
