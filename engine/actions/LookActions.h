/*
 * Interval actions for opacity, colour and visibility. The constructor stores the goal,
 * startWithTarget stores the look the node has at that moment, and update combines the two, so a
 * start has to come before the first update. Clones are built from the constructor's settings
 * only, so a copy takes its starting look from the node it is later run on.
 */
#pragma once
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Color.h"

namespace engine {

// Fades, tints and blinks: what a node looks like over time.

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity) { return autoreleased<FadeTo>(duration, opacity); }
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override { return create(duration_, end_); }

protected:
    uint8_t end_;
    // Replaced by the node's real opacity in startWithTarget.
    uint8_t start_ = 255;
};

// Fades up from the opacity the node has at the start, not from 0: a node already at 255 shows no
// change, so make it transparent first to get a full fade.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration) { return autoreleased<FadeIn>(duration); }
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    FadeIn* clone() const override { return create(duration_); }
};

// Ends at opacity 0 but leaves the visible flag and the node's parent alone.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration) { return autoreleased<FadeOut>(duration); }
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    FadeOut* clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color) { return autoreleased<TintTo>(duration, color); }
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    TintTo* clone() const override { return create(duration_, end_); }

private:
    Color3B end_;
    Color3B start_;
};

// Adds (possibly negative) amounts to each colour channel, clamped to 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int dr, int dg, int db) {
        return autoreleased<TintBy>(duration, dr, dg, db);
    }
    TintBy(float duration, int dr, int dg, int db) : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    TintBy* clone() const override { return create(duration_, dr_, dg_, db_); }

private:
    // Plain ints, because an amount may be negative or take a channel past 255. The sum is clamped
    // at each update and not beforehand: a channel at 200 with an amount of 100 heads for 300,
    // reaches 255 at about progress 0.55 and stays there.
    int dr_, dg_, db_;
    Color3B start_;
};

// Toggles visibility `times` times over the duration; restores the original visibility
// when it ends or is stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times) { return autoreleased<Blink>(duration, times); }
    // A count below 1 becomes 1, which keeps the division by times_ in update defined.
    Blink(float duration, int times) : ActionInterval(duration), times_(times < 1 ? 1 : times) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Blink* clone() const override { return create(duration_, times_); }

private:
    int times_;
    bool originalVisible_ = true;
};

}  // namespace engine
