/*
 * Turns touches, keys and pads into the move vector the craft flies. The touch callbacks mostly
 * just record where the followed finger is; update then turns the change since the previous frame
 * into a velocity and hands it to the craft. Once used, lastPoint is brought level with
 * touchPoint, so a drag is spent once. Without componentParent new touches are refused and no
 * vector is written.
 */
#include "battle/craft/PlayerMoveComponent.h"

#include <cmath>

#include "battle/craft/Player.h"
#include "engine/core/Create.h"
#include "frame/PlayerControls.h"

using namespace engine;

namespace {

// The craft's own step (priority 0) flies the move vector this step writes, in the next
// frame. A respawn schedules the craft's step anew, so the order is set by priority rather
// than left to who scheduled first.
constexpr int kAfterTheCraftsStep = 1;

}  // namespace

PlayerMoveComponent* PlayerMoveComponent::create() {
    return engine::create<PlayerMoveComponent>();
}

bool PlayerMoveComponent::init() {
    return Node::init();
}

void PlayerMoveComponent::onEnter() {
    Node::onEnter();
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->swallowTouches = true;
        listener_->onBegan = [this](Touch& touch) { return ccTouchBegan(touch); };
        listener_->onMoved = [this](Touch& touch) { ccTouchMoved(touch); };
        listener_->onEnded = [this](Touch& touch) { ccTouchEnded(touch); };
        listener_->onCancelled = [this](Touch& touch) { ccTouchCancelled(touch); };
        TouchDispatcher::instance().addTargetedListener(this, listener_, 0);
    }
    scheduleUpdate(kAfterTheCraftsStep);
}

void PlayerMoveComponent::onExit() {
    unscheduleUpdate();
    if (listener_) {
        TouchDispatcher::instance().removeListener(listener_);
        // Null makes the next onEnter build and register a new listener.
        listener_ = nullptr;
    }
    followedTouch_ = -1;  // a frozen battle forgets the finger; the next touch starts afresh
    Node::onExit();
}

bool PlayerMoveComponent::ccTouchBegan(Touch& touch) {
    // Ids from 0 up mean a finger is being followed, so a second one is refused until ccTouchEnded
    // puts -1 back.
    if (!componentParent || followedTouch_ >= 0) return false;
    followedTouch_ = touch.getId();
    // Both points start under the finger, so the touch itself moves nothing.
    touchPoint = lastPoint = convertToWorldSpace(convertToNodeSpace(touch.getLocation()));
    return true;
}

void PlayerMoveComponent::ccTouchMoved(Touch& touch) {
    if (!componentParent || touch.getId() != followedTouch_) return;
    Vec2 p = touch.getLocation();
    // Measured from the last accepted point, so a slow drag adds up: after 2 points nothing
    // changes, after 4 the whole 4 count.
    if (touchPoint.distance(p) >= 3) touchPoint = p;
}

void PlayerMoveComponent::ccTouchEnded(Touch& touch) {
    if (touch.getId() != followedTouch_) return;
    followedTouch_ = -1;
    if (componentParent) componentParent->setVelocity({0, 0});
}

void PlayerMoveComponent::ccTouchCancelled(Touch& touch) {
    ccTouchEnded(touch);
}

void PlayerMoveComponent::update(float) {
    if (!componentParent) return;
    const Vec2 steered = steeredMove();
    if (auto offset = PlayerControls::shared().pointerOffset(); offset && followedTouch_ >= 0) {
        componentParent->setVelocity(moveToPointer(*offset) + steered);
        // Keeps the drag from piling up here and being flown in one jump once the offset is gone.
        lastPoint = touchPoint;
        return;
    }
    if (lastPoint == touchPoint) {
        componentParent->setVelocity(steered);
        return;
    }
    moveDelta = touchPoint - lastPoint;
    componentParent->setVelocity(moveDelta + steered);
    lastPoint = touchPoint;
}

Vec2 PlayerMoveComponent::steeredMove() const {
    const PlayerControls& controls = PlayerControls::shared();
    return controls.steer() * (controls.precise() ? kPreciseSteerSpeed : kSteerSpeed);
}

Vec2 PlayerMoveComponent::moveToPointer(Vec2 offset) const {
    Vec2 target = touchPoint + offset;
    if (Node* layer = componentParent->getParent()) target = layer->convertToNodeSpace(target);
    Vec2 way = target - componentParent->getPosition();
    float length = std::hypot(way.x, way.y);
    // A way of (30, 40) is 50 long and is scaled by 12/50 to (7.2, 9.6). A zero way is returned as
    // it is, so nothing is divided by 0.
    return length > kPointerCatchUp ? way * (kPointerCatchUp / length) : way;
}
