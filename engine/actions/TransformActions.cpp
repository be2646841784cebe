/*
 * Moves, scales and turns a node linearly. Starting an action reads the node's current value and,
 * where the goal is absolute or a factor, derives the delta or end from it. Updates then set start
 * plus a share of the change, so two actions on the same property overwrite each other instead of
 * adding up.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float progress) {
    if (target_) target_->setPosition(start_ + delta_ * progress);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (target_)
        target_->setScale(startX_ + (endX_ - startX_) * progress, startY_ + (endY_ - startY_) * progress);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Worked out at each start, so running the action again multiplies again: factor 1.5 takes a
    // scale of 2 to 3, then 3 to 4.5.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float progress) {
    if (target_) target_->setRotation(start_ + delta_ * progress);
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // fmod drops whole turns and keeps the sign, leaving a value between -360 and 360; the two
    // corrections bring it within 180 either way. From 10 to 350 the difference is 340, which
    // becomes -20.
    float diff = std::fmod(end_ - start_, 360.f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

}  // namespace engine
