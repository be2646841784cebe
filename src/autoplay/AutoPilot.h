#pragma once
#include "autoplay/BattleView.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

// Flies the craft without a player, for demonstrations and measurements: it holds one finger
// on the screen and moves it as a player would, keeping under the nearest enemy, slipping
// out of the way of enemy bullets and picking up what drops. With nothing on screen it
// sweeps from side to side. Each frame it looks a second ahead: it tries a few finger
// movements, follows every bullet it sees along its course, and takes the movement that
// stays clear longest, and among the clear ones the one that best serves where it wants to
// be. Decisions come from the positions a player sees (BattleView) and from its own seeded
// random source, so a seeded run flies the same way every time.
class AutoPilot : public engine::Node {
public:
    static AutoPilot* create(unsigned seed);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Where the pilot would like the craft to be, bullets aside.
    engine::Vec2 chooseTarget(const BattleView& view);
    // How far to move the finger this frame (points), bullets considered.
    engine::Vec2 chooseMove(const BattleView& view);
    engine::Vec2 fingerPosition() const { return finger_; }

    static constexpr int kTouchId = 7;  // a finger of its own, apart from the mouse's
    // How far the finger moves in one frame: a quick but human hand.
    static constexpr float kMaxStep = 5.f;
    // How far ahead it follows the bullets, in frames.
    static constexpr int kLookAhead = 60;

private:
    friend struct engine::Construct;
    explicit AutoPilot(unsigned seed) : random_(seed) {}
    void lift();

    engine::Random random_;
    engine::Vec2 finger_;
    bool touching_ = false;
    float sweepPhase_ = 0;
    float sweepSpeed_ = 0;
};
