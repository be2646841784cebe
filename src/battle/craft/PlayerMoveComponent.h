#pragma once
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

class Player;

// Steers the craft by relative dragging: wherever the finger is, the craft moves by exactly
// the distance the finger moves, never jumping to it. Moves under 3 points from the last
// accepted position are ignored. One finger is followed until it lifts; others are ignored.
//
// Beside the finger, the keys and pads steer (PlayerControls): the craft flies their way at a
// steady speed, slower while precise movement is held. A desktop player may instead hold the
// craft at a fixed offset from the dragging pointer: it then slides there, never faster than
// kPointerCatchUp points a frame.
class PlayerMoveComponent : public engine::Node {
public:
    // Points a frame.
    static constexpr float kSteerSpeed = 4;
    static constexpr float kPreciseSteerSpeed = 1.5f;
    static constexpr float kPointerCatchUp = 12;

    static PlayerMoveComponent* create();
    bool init() override;

    virtual Player* getcomponentParent() { return componentParent; }
    virtual void setcomponentParent(Player* craft) { componentParent = craft; }

    virtual void ccTouchCancelled(engine::Touch& touch);
    virtual bool ccTouchBegan(engine::Touch& touch);
    virtual void ccTouchMoved(engine::Touch& touch);
    virtual void ccTouchEnded(engine::Touch& touch);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    engine::Vec2 getmoveDelta() const { return moveDelta; }

protected:
    friend struct engine::Construct;
    PlayerMoveComponent() = default;

private:
    // The keys' and pads' share of this frame's move.
    engine::Vec2 steeredMove() const;
    // Towards the pointer plus the offset, for the part of the move the finger makes.
    engine::Vec2 moveToPointer(engine::Vec2 offset) const;

    engine::Vec2 touchPoint;
    engine::Vec2 lastPoint;
    engine::Vec2 moveDelta{0, 1};
    Player* componentParent = nullptr;  // the craft, its parent node
    engine::RefPtr<engine::TouchListener> listener_;
    int followedTouch_ = -1;  // the id of the finger being followed, -1 for none
};
