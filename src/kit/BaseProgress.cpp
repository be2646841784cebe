/*
 * Builds a track sprite with a fill as its child, and moves the fill by running a tagged action on
 * it.
 */
#include "kit/BaseProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Create.h"

using namespace engine;

namespace {

constexpr float kSlideSeconds = 0.1f;
constexpr int kSlideTag = 0x5e7;
constexpr int kFillZOrder = 2;

}  // namespace

BaseProgress* BaseProgress::create() {
    return engine::create<BaseProgress>();
}

bool BaseProgress::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("progressBG.png");
    bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("progress.png"));
    if (!bar) return false;
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0});
    // Change along x only, with the midpoint at x 0, makes the fill grow rightwards at full
    // height.
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    bar->setPercentage(0);
    addChild(bar, kFillZOrder);
    return true;
}

void BaseProgress::setPercent(float fraction) {
    // NaN is tested first because std::clamp would pass it through. For example, 0.25 becomes 25
    // percent and 1.5 becomes 100.
    float shown = std::isnan(fraction) ? 0.f : std::clamp(fraction, 0.f, 1.f);
    bar->stopActionByTag(kSlideTag);
    Action* slide = ProgressTo::create(kSlideSeconds, shown * 100);
    slide->setTag(kSlideTag);
    bar->runAction(slide);
}
