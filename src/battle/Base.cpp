/*
 * Holds the start state and default behaviour of battle actors, and builds their frame animations.
 * An animation request becomes a name in animationKey, and that name is looked up in
 * AnimationCache; sprite frames are gathered only on a miss. The bounds check ends an actor
 * through the virtual Death, so a subclass decides what its end means.
 */
#include "battle/Base.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/assets/AnimationCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// The cache's name for an animation: its frames, delay and prefix. Sparks and shots ask for
// the same few animations many times a second, so each name is formatted once a run.
const std::string& animationKey(int endFrame, int startFrame, float delay, const std::string& prefix) {
    struct Request {
        int endFrame;
        int startFrame;
        uint32_t delayBits;  // bits, so -0 and 0 (formatted apart) stay apart
        std::string prefix;
        bool operator==(const Request&) const = default;
    };
    struct RequestHash {
        size_t operator()(const Request& r) const {
            size_t h = std::hash<std::string>{}(r.prefix);
            for (size_t part : {static_cast<size_t>(r.endFrame), static_cast<size_t>(r.startFrame),
                                static_cast<size_t>(r.delayBits)})
                h = h * 31 + part;
            return h;
        }
    };
    // Each thread has its own map, so no lock is needed. Entries are never erased and rehashing
    // does not move them, so the returned reference stays valid while the thread lives.
    thread_local std::unordered_map<Request, std::string, RequestHash> keys;
    Request request{endFrame, startFrame, std::bit_cast<uint32_t>(delay), prefix};
    auto found = keys.find(request);
    if (found == keys.end())
        found = keys.emplace(std::move(request),
                             format("%d_%d_%f_%s", endFrame, startFrame, delay, prefix.c_str()))
                    .first;
    return found->second;
}

}  // namespace

bool Base::init() {
    if (!Sprite::init()) return false;
    velocity = {0, 0};
    Size win = Director::instance().getWinSize();
    screenRect = Rect{-1, -1, win.width + 1, win.height + 1};
    return true;
}

// Empty so that isInScreenRect can call it on an actor that defines no ending.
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
    // For example, endFrame 4, startFrame 1, delay 0.05 and prefix "p" give the key
    // "4_1_0.050000_p" and the frames p1.png to p4.png.
    const std::string& key = animationKey(endFrame, startFrame, delay, prefix);
    AnimationCache& cache = AnimationCache::instance();
    Animation* animation = cache.getAnimation(key);
    if (!animation) {
        std::vector<SpriteFrame*> frames;
        // A negative endFrame cast to size_t would ask for a huge block, hence the test.
        if (endFrame > 0) frames.reserve(static_cast<size_t>(endFrame));
        for (int n = startFrame; n <= endFrame; ++n)
            frames.push_back(
                SpriteFrameCache::instance().getSpriteFrameByName(format("%s%d.png", prefix.c_str(), n)));
        animation = Animation::create(frames, 0);
        animation->setDelayPerUnit(delay);
        // With an empty prefix the animation is not cached, so each such request builds it again.
        if (!prefix.empty()) cache.addAnimation(animation, key);
    }
    return Animate::create(animation);
}
