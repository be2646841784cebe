/*
 * Shows a caption on a box and removes the whole node once one scale sequence on the caption has
 * run out. The sequence ends by calling Death, so no outside timer is needed.
 */
#include "battle/hud/Warning.h"

#include "engine/actions/Actions.h"
#include "engine/core/Create.h"

using namespace engine;

Warning* Warning::create() {
    return engine::create<Warning>();
}

bool Warning::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("alert_box_bg.png");
    Sprite* text = Sprite::createWithSpriteFrameName("warning.png");
    text->setScale(0.8f);
    text->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(text, 0, kTextTag);
    return true;
}

void Warning::onEnter() {
    Sprite::onEnter();
    // A later entry must not add a second sequence beside the first.
    if (started) return;
    started = true;
    Node* text = getChildByTag(kTextTag);
    text->runAction(
        Sequence::create({ScaleTo::create(0.1f, 1.2f), DelayTime::create(0.5f), ScaleTo::create(0.1f, 1.0f),
                          DelayTime::create(0.5f), ScaleTo::create(0.1f, 1.2f), DelayTime::create(0.5f),
                          ScaleTo::create(0.1f, 1.0f), CallFunc::create([this] { Death(); })}));
}

void Warning::Death() {
    // Removal may drop the last outside reference while this method is still running.
    RefPtr<Warning> keep(this);  // to the end of this call
    removeFromParent(true);
}
