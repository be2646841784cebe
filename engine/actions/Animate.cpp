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
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite ? sprite->getSpriteFrame() : nullptr;
    shown_ = -1;
    update(0);  // the first frame shows at once, not one step later
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    int total = static_cast<int>(frames.size()) * animation_->getLoops();
    // Nudged so that the end of one frame's time counts as the start of the next.
    int index = static_cast<int>(std::floor(progress * static_cast<float>(total) + 1e-4f));
    index = std::clamp(index, 0, total - 1);
    if (index == shown_) return;
    shown_ = index;
    if (SpriteFrame* frame = frames[static_cast<size_t>(index) % frames.size()].get())
        sprite->setSpriteFrame(frame);
}

void Animate::stop() {
    if (animation_->getRestoreOriginalFrame()) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(originalFrame_.get());
    }
    ActionInterval::stop();
}

}  // namespace engine
