/*
 * Turns frame times into progress for interval actions and lets instant actions execute once per
 * start.
 */
#include "engine/actions/Action.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kActionTimeEpsilon >= duration_;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // The end gives exactly 1, and a zero duration is never divided by.
    update(isDone() || duration_ <= 0 ? 1.f : static_cast<float>(elapsed_ / duration_));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1);
}

void ActionInstant::update(float) {
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace engine
