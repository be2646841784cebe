#pragma once
#include "engine/core/Create.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something a node does over time. The action manager steps every running action once per
// frame with the frame time; an action of duration d ends on the step that brings its
// elapsed time to d, so with 1/60 s steps a 0.5 s action ends on the 30th frame.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action ends or is removed.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Shows the state at `progress`, 0 (start) to 1 (end).
    virtual void update(float progress) { (void)progress; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known length, which sequences, spawns and repeats can compose.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Seconds run since the action started (instant actions: 0).
    virtual double getElapsed() const { return 0; }
    // A fresh, not yet started copy (a repeat restarts its copy; the same animation can run
    // on many nodes).
    virtual FiniteTimeAction* clone() const = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
};

// A finite action spread over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const override { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    double elapsed_ = 0;
};

// A finite action of no length: it acts once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    void update(float progress) override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    // The one thing the action does.
    virtual void execute() = 0;

private:
    bool done_ = false;
};

// Times are summed from 1/60 s steps: an end within this of the elapsed time has come.
inline constexpr double kActionTimeEpsilon = 1e-5;

}  // namespace engine
