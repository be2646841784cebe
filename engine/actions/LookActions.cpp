/*
 * Drives a node's opacity, colour and visibility from progress. Starting an action records the
 * node's current look, and each update works from that record rather than from the previous step,
 * so rounding errors do not pile up and progress may jump.
 */
#include "engine/actions/LookActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

uint8_t mix(uint8_t from, int to, float progress) {
    float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * progress;
    // Rounds to the nearest integer and clamps before narrowing, so a goal outside 0..255
    // saturates instead of wrapping: from 200 to 300, progress 0.5 gives 250 and progress 1 gives
    // 255.
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (target_) target_->setOpacity(mix(start_, end_, progress));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float progress) {
    if (target_)
        target_->setColor({mix(start_.r, end_.r, progress), mix(start_.g, end_.g, progress),
                           mix(start_.b, end_.b, progress)});
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float progress) {
    if (target_)
        target_->setColor({mix(start_.r, start_.r + dr_, progress), mix(start_.g, start_.g + dg_, progress),
                           mix(start_.b, start_.b + db_, progress)});
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float progress) {
    if (!target_) return;
    // The end is handled apart because fmod would put progress 1 at or near a slice boundary,
    // where rounding could pick either half.
    if (progress >= 1.f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each of the `times` periods shows the node in its first half and hides it in its second.
    float slice = 1.f / static_cast<float>(times_);
    // With times_ = 2 a slice is 0.5: progress 0.3 has phase 0.3, above 0.25, so visibility is
    // flipped; progress 0.6 has phase 0.1, so it is back to the original.
    float phase = std::fmod(progress, slice);
    target_->setVisible(phase > slice / 2 ? !originalVisible_ : originalVisible_);
}

void Blink::stop() {
    // A blink cut short in its second half would otherwise leave the node flipped.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

}  // namespace engine
