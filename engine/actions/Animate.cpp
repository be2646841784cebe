#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return animation ? autoreleased<Animate>(animation) : nullptr;
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Asked once a run of the action, not at every step: the target stays until stop().
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    shown_ = -1;
    update(0);  // the first frame shows at once, not one step later
}

void Animate::update(float progress) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    int total = static_cast<int>(frames.size()) * animation_->getLoops();
    // Nudged so that the end of one frame's time counts as the start of the next.
    int index = static_cast<int>(std::floor(progress * static_cast<float>(total) + 1e-4f));
    index = std::clamp(index, 0, total - 1);
    if (index == shown_) return;
    shown_ = index;
    if (SpriteFrame* frame = frames[static_cast<size_t>(index) % frames.size()].get())
        sprite_->setSpriteFrame(frame);
}

void Animate::stop() {
    if (animation_->getRestoreOriginalFrame()) {
        if (sprite_) sprite_->setSpriteFrame(originalFrame_.get());
    }
    sprite_ = nullptr;
    ActionInterval::stop();
}

}  // namespace engine
