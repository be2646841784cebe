#include "battle/DamageEffect.h"

#include "engine/actions/Actions.h"

using namespace engine;

DamageEffect* DamageEffect::create() {
    auto* effect = new DamageEffect();
    if (!effect->init()) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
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
