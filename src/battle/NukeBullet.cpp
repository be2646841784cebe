/*
 * Runs the bomb as one stored sequence: blast, explosion frames, then hiding. isInBombing is set
 * before the sequence starts and cleared by its last step, which keeps runs from overlapping.
 */
#include "battle/NukeBullet.h"

#include "battle/PlayingScene.h"
#include "battle/bullets/BulletCache.h"
#include "battle/enemies/EnemyCache.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"

using namespace engine;

NukeBullet* NukeBullet::create() {
    return engine::create<NukeBullet>();
}

bool NukeBullet::init() {
    if (!Base::init()) return false;
    isInBombing = false;
    setPosition(screenRect.midX(), screenRect.midY());
    setVisible(false);
    // The blast comes first, so enemies are hit as the explosion appears; nine frames of 0.1 s
    // then delay NukeEnd by 0.9 s.
    setnuke_EffectAction(
        Sequence::create({CallFunc::create([this] { NukeTakeDamage(); }),
                          LoadAnimationActionEndFrame(kFrameCount, 1, kFrameDelay, "dl_pe_a_02"),
                          CallFunc::create([this] { NukeEnd(); })}));
    return true;
}

void NukeBullet::runNukeEffectAction() {
    // The single stored action must not be started again while it is still running.
    if (isInBombing || !nuke_EffectAction) return;
    isInBombing = true;
    runAction(nuke_EffectAction.get());
}

void NukeBullet::NukeTakeDamage() {
    isInBombing = true;
    setVisible(true);
    PlayingScene* battle = PlayingScene::current();
    if (!battle) return;
    if (EnemyCache* enemies = battle->getEnemyCache()) enemies->clearnAllEnemy();
    if (BulletCache* shots = battle->getBulletCache()) shots->cleanUpAllBullet();
}

void NukeBullet::NukeEnd() {
    setVisible(false);
    isInBombing = false;
}
