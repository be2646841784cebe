#pragma once
#include "autoplay/BattleView.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"

// Flies the craft without a player, for demonstrations and measurements: it holds one finger
// on the screen and moves it as a player would, keeping under the nearest enemy, sliding away
// from enemy bullets close by and picking up what drops. With nothing on screen it sweeps
// from side to side. Decisions come from the positions a player sees (BattleView) and from
// its own seeded random source, so a seeded run flies the same way every time.
class AutoPilot : public engine::Node {
public:
    static AutoPilot* create(unsigned seed);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Where the pilot wants the craft this frame, from a view of the battle.
    engine::Vec2 chooseTarget(const BattleView& view);
    engine::Vec2 fingerPosition() const { return finger_; }

    static constexpr int kTouchId = 7;  // a finger of its own, apart from the mouse's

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
