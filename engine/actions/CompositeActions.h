#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Actions made of actions. Each child gets exactly the time that falls to it, so a call-back
// after a 1 s delay in a sequence runs on frame 60 whatever else is in the sequence.

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration) { return autoreleased<DelayTime>(duration); }
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    DelayTime* clone() const override { return create(duration_); }
};

// Runs its actions one after another. Null entries are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Sequence* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;  // the time each action ends, from the sequence's start
    size_t current_ = 0;        // the first action not yet finished
    bool currentStarted_ = false;
};

// Runs its actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Spawn* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, int times);
    Repeat(FiniteTimeAction* action, int times);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Repeat* clone() const override { return create(inner_->clone(), times_); }

private:
    RefPtr<FiniteTimeAction> inner_;
    int times_;
    int completed_ = 0;
};

// Runs an action again and again until stopped; time left over at the end of one round
// goes to the next.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

private:
    RefPtr<FiniteTimeAction> inner_;
};

// Runs an action faster (speed > 1) or slower.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    Speed(Action* action, float speed) : inner_(action), speed_(speed) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override { inner_->step(dt * speed_); }
    void stop() override;
    bool isDone() const override { return inner_->isDone(); }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }

private:
    RefPtr<Action> inner_;
    float speed_;
};

}  // namespace engine
