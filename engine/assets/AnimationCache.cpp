/*
 * Maps names to animations for the current context, holding a reference to each; adding under a
 * used name replaces the entry, and a null animation is ignored.
 */
#include "engine/assets/AnimationCache.h"

#include "engine/services/Context.h"

namespace engine {

AnimationCache& AnimationCache::instance() {
    return Context::current().animations();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) animations_[name] = animation;
}

// The pointer is borrowed: the cache keeps its own reference.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAll() {
    animations_.clear();
}

}  // namespace engine
