#pragma once
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

class Player;

// Steers the craft by relative dragging: wherever the finger is, the craft moves by exactly
// the distance the finger moves, never jumping to it. Moves under 3 points from the last
// accepted position are ignored. One finger is followed until it lifts; others are ignored.
class PlayerMoveComponent : public engine::Node {
public:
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
    engine::Vec2 touchPoint;
    engine::Vec2 lastPoint;
    engine::Vec2 moveDelta{0, 1};
    Player* componentParent = nullptr;  // the craft, its parent node
    engine::RefPtr<engine::TouchListener> listener_;
    int followedTouch_ = -1;  // the id of the finger being followed, -1 for none
};
