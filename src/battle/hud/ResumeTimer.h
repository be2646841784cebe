#pragma once
#include "engine/scene/Layer.h"

// The count before a paused battle goes on: 3, 2, 1 in large golden figures over a dim veil,
// each popping in over its shadow, a beep as it appears and at each second, gone after three
// seconds (four beeps in all).
class ResumeTimer : public engine::ColorLayer {
public:
    static constexpr int kFigureTag = 10;
    static constexpr int kFigureShadowTag = 11;
    static constexpr int kSeconds = 3;

    static ResumeTimer* create();
    bool init() override;
    // The count starts the first time the timer is on the stage; coming back after a
    // freeze goes on from where it stood.
    void onEnter() override;
    // One second gone: the next figure, or the end of the count.
    void onAction();

    int getsecondsLeft() const { return secondsLeft; }

protected:
    friend struct engine::Construct;
    ResumeTimer() = default;

private:
    // A new figure comes in large and settles.
    void popFigures();

    int secondsLeft = kSeconds;
    bool started = false;
};
