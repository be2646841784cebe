/*
 * Supplies the look, the random drift and the reward of the bomb pickup, leaving motion and
 * collection to the base class. It does not override age, so time alone never removes it.
 */
#include "battle/pickups/NukeArct.h"

#include "battle/PlayingScene.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "frame/AudioManager.h"

using namespace engine;

NukeArct* NukeArct::create() {
    return engine::create<NukeArct>();
}

bool NukeArct::init() {
    if (!DropArticle::init()) return false;
    setSpriteFrame("dl_ui_d_041.png");
    return true;
}

void NukeArct::spawnAt(Vec2 point) {
    DropArticle::spawnAt(point);
    driftAway();
}

void NukeArct::startLook() {
    runAction(RepeatForever::create(LoadAnimationActionEndFrame(3, 1, 0.2f, "dl_ui_d_04")));
}

void NukeArct::AddPropertyForShip() {
    // The sound plays even when no battle is current.
    AudioManager::playEffectMusic("get_bs");
    if (PlayingScene* battle = PlayingScene::current()) battle->addNukeCount(1);
}
