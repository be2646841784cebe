/*
 * Builds the whole shield in init: the base picture and three child rings, each waiting out its
 * own delay and then pulsing without end, with no update needed.
 */
#include "battle/craft/ShieldEffect.h"

#include "engine/actions/Actions.h"
#include "engine/core/Create.h"

using namespace engine;

ShieldEffect* ShieldEffect::create() {
    return engine::create<ShieldEffect>();
}

bool ShieldEffect::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("Shield_0.png");
    Size size = getBoundingBox().size;
    const float starts[] = {0.1f, 0.6f, 1.1f};
    for (float start : starts) {
        Sprite* ring = Sprite::createWithSpriteFrameName("Shield_0.png");
        // Anchored by its top middle to the picture's top edge, a ring grows downwards from there.
        ring->setAnchorPoint({0.5f, 1.0f});
        ring->setPosition(size.width / 2, size.height);
        ring->setScale(0.1f);
        addChild(ring);
        // The RefPtr captured below keeps this action alive until the delay is over.
        auto* pulse = RepeatForever::create(Sequence::create(
            {CallFunc::create([ring] { ring->setScale(0.1f); }), ScaleTo::create(1.5f, 0.8f)}));
        ring->runAction(Sequence::create(
            {DelayTime::create(start),
             CallFunc::create([ring, pulse = RefPtr<Action>(pulse)] { ring->runAction(pulse); })}));
    }
    return true;
}
