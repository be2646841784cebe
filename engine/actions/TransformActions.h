/*
 * Transform actions whose absolute and relative forms share code by inheritance. MoveTo and
 * RotateTo reuse the update of their By form and fill in its delta at the start, while ScaleBy
 * reuses that of ScaleTo and fills in its end. The derived classes keep the caller's request in
 * fields of their own, because startWithTarget overwrites the inherited ones, and they clone from
 * those fields.
 */
#pragma once
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves, scales and rotates a node from where it stands when the action starts.

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta) { return autoreleased<MoveBy>(duration, delta); }
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveBy* clone() const override { return create(duration_, delta_); }

protected:
    // The requested offset in a plain MoveBy; in a MoveTo it is recomputed at each start and means
    // nothing before that.
    Vec2 delta_;
    Vec2 start_;
};

// Ends at a fixed point wherever the node stands at the start: from (10, 0) to (30, 0) the delta
// becomes (20, 0), and progress 0.5 puts the node at (20, 0).
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 end) { return autoreleased<MoveTo>(duration, end); }
    MoveTo(float duration, Vec2 end) : MoveBy(duration, {}), end_(end) {}
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override { return create(duration_, end_); }

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy) {
        return autoreleased<ScaleTo>(duration, sx, sy);
    }
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }

protected:
    // Absolute scales to reach. In a ScaleBy they hold the factors until the start turns them into
    // absolute values.
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float fx, float fy) {
        return autoreleased<ScaleBy>(duration, fx, fy);
    }
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}
    void startWithTarget(Node* target) override;
    // Copies the factors and not the inherited ends: with factor 3 on a node at scale 2 the end
    // becomes 6, and a copy made from that would multiply by 6.
    ScaleBy* clone() const override { return create(duration_, factorX_, factorY_); }

private:
    float factorX_, factorY_;
};

// Adds the whole signed angle without reducing it, so 720 makes two full turns and a negative
// value turns the other way.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees) {
        return autoreleased<RotateBy>(duration, degrees);
    }
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override { return create(duration_, delta_); }

protected:
    float delta_;
    float start_ = 0;
};

// Turns the shorter way round to the given angle.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees) {
        return autoreleased<RotateTo>(duration, degrees);
    }
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    void startWithTarget(Node* target) override;
    RotateTo* clone() const override { return create(duration_, end_); }

private:
    // May be any angle; whole turns are dropped when the action starts, so 370 and 10 lead to the
    // same turn.
    float end_;
};

}  // namespace engine
