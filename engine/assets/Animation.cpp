/*
 * Builds an autoreleased strip from raw frame pointers, holding each frame through a RefPtr and
 * letting setLoops raise a loop count below 1 to 1.
 */
#include "engine/assets/Animation.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, int loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames)
        animation->frames_.emplace_back(frame);
    animation->delay_ = delayPerFrame;
    animation->setLoops(loops);
    animation->autorelease();
    return animation;
}

}  // namespace engine
