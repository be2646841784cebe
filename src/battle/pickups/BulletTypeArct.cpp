/*
 * Cycles one pickup through three weapon icons and rewards the craft according to the icon showing
 * when it is touched. offeredType links the two halves: it is the index into actionArray and also
 * the value compared with the gun's bullet type. A repeating timer advances it, separately from
 * the frame step that counts aliveTime.
 */
#include "battle/pickups/BulletTypeArct.h"

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/craft/PlayerShootComponent.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "frame/AudioManager.h"

using namespace engine;

BulletTypeArct* BulletTypeArct::create() {
    return engine::create<BulletTypeArct>();
}

bool BulletTypeArct::init() {
    if (!DropArticle::init()) return false;
    setSpriteFrame("dl_ui_d_021.png");
    return true;
}

void BulletTypeArct::spawnAt(Vec2 point) {
    DropArticle::spawnAt(point);
    driftAway();
}

// The icons in the order of the kinds they offer: straight shots, spread, laser.
void BulletTypeArct::startLook() {
    offeredType = 0;
    actionArray = {LoadAnimationActionEndFrame(3, 1, 0.2f, "dl_ui_d_02"),
                   LoadAnimationActionEndFrame(3, 1, 0.2f, "dl_ui_d_01"),
                   LoadAnimationActionEndFrame(3, 1, 0.2f, "dl_ui_d_03")};
    // The stored actions serve as templates: clones are run, so an icon can come round again.
    runAction(Repeat::create(actionArray[0]->clone(), 3));
    schedule("ChangeAnimation", [this](float) { ChangeAnimation(); }, {.interval = 1.8f});
}

void BulletTypeArct::ChangeAnimation() {
    if (actionArray.empty()) return;
    offeredType += 1;
    // The offers run 0, 1, 2 and back to 0.
    if (offeredType >= static_cast<int>(actionArray.size())) offeredType = 0;
    stopAllActions();
    FiniteTimeAction* icon = actionArray[static_cast<size_t>(offeredType)]->clone();
    // Changes fall near multiples of 1.8 s, so the one at 12.6 s is still plain and the one at
    // about 14.4 s is the first to flash.
    if (aliveTime > 13) icon = Spawn::create({icon, magentaFlash()});
    runAction(Repeat::create(icon, 3));
}

void BulletTypeArct::age() {
    if (aliveTime > 20) removeFromParent(true);
}

void BulletTypeArct::AddPropertyForShip() {
    AudioManager::playEffectMusic("pet_bullet_flash");
    PlayingScene* battle = PlayingScene::current();
    Player* craft = battle ? battle->getPlayer() : nullptr;
    PlayerShootComponent* gun = craft ? craft->getshootComponent() : nullptr;
    // Without a battle, craft or gun the sound has played but nothing is awarded.
    if (!gun) return;
    if (offeredType == gun->getBulletType()) {
        craft->setWeaponLevelAdd(4);
        battle->showWeaponPowerUp();
    } else {
        gun->setShootType(offeredType);
    }
}
