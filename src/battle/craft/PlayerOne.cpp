#include "battle/craft/PlayerOne.h"

#include "battle/craft/ChosenCraft.h"
#include "battle/craft/ShieldEffect.h"
#include "data/RoleObject.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"

using namespace engine;

PlayerOne* PlayerOne::create() {
    return engine::create<PlayerOne>();
}

bool PlayerOne::init() {
    if (!Player::init()) return false;
    const std::string prefix = chosen_craft::role()->getDisplayImg();
    // The craft shows its first picture until the idle animation takes over. Without it the
    // craft would fly unseen and have no size to keep on screen: it is not made at all.
    SpriteFrame* first = SpriteFrameCache::instance().getSpriteFrameByName(prefix + "1.png");
    if (!first) return false;
    setSpriteFrame(first);
    idle_Action = LoadAnimationActionEndFrame(4, 1, 0.05f, prefix);
    move_Action = LoadAnimationActionEndFrame(4, 4, 0.01f, prefix);
    if (shootEffect) shootEffect->setPosition(22.7f, 40);
    if (shieldEffect) shieldEffect->setPosition(28, 38);
    return true;
}
