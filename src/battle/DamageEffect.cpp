/*
 * Builds the spark's animation in init and plays it on entering the stage, 4 x 0.05 = 0.2 s, after
 * which a callback removes the sprite.
 */
#include "battle/DamageEffect.h"

#include "engine/actions/Actions.h"
#include "engine/core/Create.h"

using namespace engine;

DamageEffect* DamageEffect::create() {
    return engine::create<DamageEffect>();
}

bool DamageEffect::init() {
    if (!Base::init()) return false;
    ef_action = LoadAnimationActionEndFrame(4, 1, 0.05f, "dl_pe_a_06");
    return true;
}

void DamageEffect::onEnter() {
    Base::onEnter();
    runAction(Sequence::create({ef_action.get(), CallFunc::create([this] { Death(); })}));
}

void DamageEffect::Death() {
    removeFromParent(true);
}
