/*
 * Gives battle actors their shared start state, bounds check and cached frame animations. Death
 * and takeDamage do nothing here and the damage rectangle is empty, so an actor has to override
 * whichever of them it needs.
 */
#include "battle/Base.h"

#include "engine/assets/AnimationCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

using namespace engine;

bool Base::init() {
    if (!Sprite::init()) return false;
    velocity = {0, 0};
    Size win = Director::instance().getWinSize();
    // The last two values are sizes, so on a 320-point-wide screen x runs from -1 to 320.
    screenRect = Rect{-1, -1, win.width + 1, win.height + 1};
    return true;
}

void Base::Death() {}

void Base::isInScreenRect() {
    if (!screenRect.containsPoint(getPosition())) Death();
}

Rect Base::GetDamageRect() {
    return Rect{0, 0, 0, 0};
}

void Base::takeDamage(float) {}

Animate* Base::LoadAnimationActionEndFrame(int endFrame, int startFrame, float delay,
                                           const std::string& prefix) {
    // The key holds everything that shapes the animation, such as "8_1_0.100000_dl_pe_a_01"; its
    // frames are dl_pe_a_011.png to dl_pe_a_018.png.
    std::string key = format("%d_%d_%f_%s", endFrame, startFrame, delay, prefix.c_str());
    AnimationCache& cache = AnimationCache::instance();
    Animation* animation = cache.getAnimation(key);
    if (!animation) {
        std::vector<SpriteFrame*> frames;
        if (endFrame > 0) frames.reserve(static_cast<size_t>(endFrame));
        for (int n = startFrame; n <= endFrame; ++n)
            frames.push_back(
                SpriteFrameCache::instance().getSpriteFrameByName(format("%s%d.png", prefix.c_str(), n)));
        animation = Animation::create(frames, 0);
        animation->setDelayPerUnit(delay);
        if (!prefix.empty()) cache.addAnimation(animation, key);
    }
    return Animate::create(animation);
}
