/*
 * Composes actions by driving children directly: a composite starts, updates and stops its
 * children itself, and the action manager sees only the composite. Sequence, Spawn and Repeat turn
 * their progress back into seconds and work out each child's own progress from that, while
 * RepeatForever and Speed pass on frame times. A child's call-back may stop the composite in the
 * middle of an update, which shows as a null target_, so the loops test it before going on. A
 * composite must be started before it is updated or stopped.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Skips nulls just as keepNonNull does, because the base class needs the length before actions_ is
// built.
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (auto* action : actions)
        if (action) total += action->getDuration();
    return total;
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (auto* action : actions)
        if (action) longest = std::max(longest, action->getDuration());
    return longest;
}

std::vector<RefPtr<FiniteTimeAction>> keepNonNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (auto* action : actions)
        if (action) kept.emplace_back(action);
    return kept;
}

std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions)
        copies.push_back(action->clone());
    return copies;
}

// A now of 1.25 with start 1 and duration 0.5 gives 0.5. A child of no length goes straight to 1,
// which also avoids dividing by zero.
float childProgress(double now, double start, float duration) {
    if (duration <= 0) return 1.f;
    return static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0));
}

}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased<Sequence>(actions);
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(totalDuration(actions)), actions_(keepNonNull(actions)) {
    double end = 0;
    for (const auto& action : actions_)
        ends_.push_back(end += action->getDuration());
}

Sequence* Sequence::clone() const {
    return create(clones(actions_));
}

// No child is started yet: each starts when its turn comes, so it finds the node as the child
// before left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float progress) {
    double now = progress >= 1.f ? duration_ : progress * static_cast<double>(duration_);
    // Finish every action whose time is over, then bring the current one up to `now`.
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        double start = ends_[current_] - action->getDuration();
        // With ends 1 and 1.5, a now of 1.25 closes the first child and leaves the second at
        // progress 0.5. A child of no length ends where the one before it ends, so it starts, runs
        // and stops within the same update.
        if (now + kActionTimeEpsilon < ends_[current_]) {
            action->update(childProgress(now, start, action->getDuration()));
            return;
        }
        action->update(1.f);
        action->stop();
        ++current_;
        currentStarted_ = false;
        if (!target_) return;  // a call-back stopped this sequence
    }
}

void Sequence::stop() {
    // Children before current_ were already stopped in update(), and later ones have not started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    ActionInterval::stop();
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)), actions_(keepNonNull(actions)) {}

Spawn* Spawn::clone() const {
    return autoreleased<Spawn>(clones(actions_));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_)
        action->startWithTarget(target);
}

void Spawn::update(float progress) {
    double now = progress >= 1.f ? duration_ : progress * static_cast<double>(duration_);
    // With lengths 1 and 0.5, a now of 0.5 ends the second child and brings the first to 0.5; the
    // spawn goes on until 1.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        bool over = now + kActionTimeEpsilon >= action->getDuration();
        action->update(over ? 1.f : childProgress(now, 0, action->getDuration()));
        if (over) {
            // Marked before stop() so that Spawn::stop(), if reached from there, passes over this
            // child.
            finished_[i] = true;
            action->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, int times) {
    return action ? autoreleased<Repeat>(action, times) : nullptr;
}

// A negative count becomes 0: the length is then 0 and the inner action is never started.
Repeat::Repeat(FiniteTimeAction* action, int times)
    : ActionInterval(action->getDuration() * static_cast<float>(std::max(times, 0))),
      inner_(action),
      times_(std::max(times, 0)) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float progress) {
    if (times_ == 0) return;
    double now = progress >= 1.f ? duration_ : progress * static_cast<double>(duration_);
    double each = inner_->getDuration();
    // Close every round that is over, restarting the inner action for the next.
    while (completed_ < times_) {
        // With rounds of 0.5 s, a now of 0.75 closes the first round and shows the second at 0.5.
        // Rounds of no length all end at 0, so one update runs through them all.
        double roundEnd = each * (completed_ + 1);
        if (now + kActionTimeEpsilon < roundEnd) {
            inner_->update(childProgress(now, roundEnd - each, inner_->getDuration()));
            return;
        }
        inner_->update(1.f);
        inner_->stop();
        if (++completed_ < times_ && target_) inner_->startWithTarget(target_);
        if (!target_) return;
    }
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return action ? autoreleased<RepeatForever>(action) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    double left = dt;
    // A round of no length would loop forever: such an inner action runs once a frame.
    for (int guard = 0; guard < 1000 && target_; ++guard) {
        // With 0.5 s rounds, 0.45 s elapsed and a dt of 0.1, the first pass spends 0.05 to end the
        // round and the second puts the other 0.05 into the next. At most 1000 passes are made per
        // frame; time left after that is dropped.
        double room = inner_->getDuration() - inner_->getElapsed();
        if (left + kActionTimeEpsilon < room || inner_->getDuration() <= 0) {
            inner_->step(static_cast<float>(left));
            if (inner_->isDone() && target_) {
                inner_->stop();
                inner_->startWithTarget(target_);
            }
            return;
        }
        inner_->step(static_cast<float>(room));
        left -= room;
        inner_->stop();
        if (!target_) return;
        inner_->startWithTarget(target_);
        if (left <= kActionTimeEpsilon) return;
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// ---- Speed ----

Speed* Speed::create(Action* action, float speed) {
    return action ? autoreleased<Speed>(action, speed) : nullptr;
}

// At speed 2 an inner action of 1 s ends after 0.5 s, as isDone() asks the inner action.
void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace engine
