/*
 * One-shot actions that call a function, switch a node's visibility or detach it from its parent.
 * The work sits in execute, while create and clone only build objects. A clone is made from the
 * stored settings alone, so it does not take over the target of the action it came from.
 */
#pragma once
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// Runs a function once, when its turn comes.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function) {
        return autoreleased<CallFunc>(std::move(function));
    }
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    // The copy holds its own std::function, but whatever the function captured by pointer or
    // reference is still shared by both actions.
    CallFunc* clone() const override { return create(function_); }

protected:
    void execute() override;

private:
    std::function<void()> function_;
};

class Show : public ActionInstant {
public:
    static Show* create() { return autoreleased<Show>(); }
    Show* clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create() { return autoreleased<Hide>(); }
    Hide* clone() const override { return create(); }

protected:
    void execute() override;
};

// Takes the node off the stage (with clean-up unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true) { return autoreleased<RemoveSelf>(cleanup); }
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    RemoveSelf* clone() const override { return create(cleanup_); }

protected:
    void execute() override;

private:
    bool cleanup_;
};

}  // namespace engine
