#pragma once
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/render/FrameMesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Shows part of a sprite as a percentage: a bar that grows (a health bar filling from the
// left) or a radial sweep clockwise from 12 o'clock (a cooldown: at p % the sweep covers p %
// of the turn). The timer is as big as its sprite and draws the sprite's frame, flips and
// colour at the timer's own opacity times the sprite's.
class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    static ProgressTimer* create(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // 0..100, clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    // In the unit square of the timer. Bar: the point the bar grows from; (0, 0) with a
    // change rate of (1, 0) fills from the left edge. Radial: the centre of the sweep.
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    // Bar only: how much each axis follows the percentage; 0 keeps that axis whole.
    void setBarChangeRate(Vec2 rate) { barChangeRate_ = rate; }
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    // Radial only: sweep counter-clockwise instead.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    friend struct Construct;
    ProgressTimer() = default;

private:
    void addBar(const AffineTransform& nodeToWorld, Color4B color);
    void addSweep(const AffineTransform& nodeToWorld, Color4B color);

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
    FrameMesh mesh_;
};

// Moves a progress timer's percentage from one value to another over a duration.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to) {
        return autoreleased<ProgressFromTo>(duration, from, to);
    }
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}
    void update(float progress) override;
    ProgressFromTo* clone() const override { return create(duration_, from_, to_); }

protected:
    float from_, to_;
};

// From wherever the timer stands when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float to) { return autoreleased<ProgressTo>(duration, to); }
    ProgressTo(float duration, float to) : ProgressFromTo(duration, 0, to) {}
    void startWithTarget(Node* target) override;
    ProgressTo* clone() const override { return create(duration_, to_); }
};

}  // namespace engine
