/*
 * Counts out the pause on a dim layer: init draws the first figure, the first onEnter starts a
 * one-second tick, and onAction changes the figure until it removes the layer.
 */
#include "battle/hud/ResumeTimer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "frame/AudioManager.h"
#include "kit/Caption.h"

using namespace engine;

namespace {
constexpr const char* kTick = "ef_daojishi";
}  // namespace

ResumeTimer* ResumeTimer::create() {
    return engine::create<ResumeTimer>();
}

bool ResumeTimer::init() {
    if (!ColorLayer::initWithColor({0, 0, 0, 100})) return false;
    Size win = getContentSize();
    if (Label* figure =
            caption::add(this, format("%d", kSeconds), 60, {win.width / 2, win.height / 2}, kFigureTag))
        figure->setColor({249, 221, 67});
    secondsLeft = kSeconds;
    return true;
}

void ResumeTimer::onEnter() {
    ColorLayer::onEnter();
    if (started) return;
    started = true;
    AudioManager::playEffectMusic(kTick);
    schedule("onAction", [this](float) { onAction(); }, {.interval = 1.0f});
}

// An unfinished pop is stopped first, or it would go on changing the scale set here.
void ResumeTimer::popFigures() {
    for (int tag : {kFigureShadowTag, kFigureTag}) {
        Node* figure = getChildByTag(tag);
        if (!figure) continue;
        figure->stopAllActions();
        figure->setScale(1.4f);
        figure->runAction(ScaleTo::create(0.15f, 1.0f));
    }
}

// The ticks at 1 and 2 seconds show 2 and 1; the third brings secondsLeft to 0 and ends the count.
void ResumeTimer::onAction() {
    AudioManager::playEffectMusic(kTick);
    secondsLeft -= 1;
    if (secondsLeft > 0) {
        caption::setText(this, {kFigureShadowTag, kFigureTag}, format("%d", secondsLeft));
        popFigures();
        return;
    }
    // Removal may drop the last reference while this method still runs.
    RefPtr<ResumeTimer> keep(this);  // to the end of this call
    removeFromParent(true);
}
