/*
 * Sets up the player's craft with pictures and animations named after the chosen role, and places
 * its effects.
 */
#include "battle/PlayerOne.h"

#include "engine/core/Create.h"

#include "battle/ChosenCraft.h"
#include "battle/ShieldEffect.h"
#include "data/RoleObject.h"
#include "engine/assets/SpriteFrameCache.h"

using namespace engine;

PlayerOne* PlayerOne::create() {
    return engine::create<PlayerOne>();
}

bool PlayerOne::init() {
    if (!Player::init()) return false;
    const std::string prefix = chosen_craft::role()->getDisplayImg();
    idle_Action = LoadAnimationActionEndFrame(4, 1, 0.05f, prefix);
    // Start and end are both 4, so this animation holds just the fourth picture.
    move_Action = LoadAnimationActionEndFrame(4, 4, 0.01f, prefix);
    // The craft shows its first picture until the idle animation takes over.
    setSpriteFrame(prefix + "1.png");
    // Either effect may be null, and is then skipped.
    if (shootEffect) shootEffect->setPosition(22.7f, 40);
    if (shieldEffect) shieldEffect->setPosition(28, 38);
    return true;
}
