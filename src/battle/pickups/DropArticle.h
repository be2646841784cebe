#pragma once
#include "battle/Base.h"

namespace engine {
class FiniteTimeAction;
}

// A pickup: what a destroyed enemy or a lost craft leaves behind. It moves by itself each
// frame, is collected when it touches the craft's pickup square and then gives its reward
// (AddPropertyForShip). The weapon and bomb pickups drift and bounce inside the screen; the
// medals spring out, fall and may be pulled in by the magnet.
class DropArticle : public Base {
public:
    bool init() override;
    // The first entry starts the look and the step; a later one (the battle resumed after a
    // pause) only lets them go on, so a pause does not restart a pickup's looks.
    void onEnter() override;
    // One frame: steer, count the time, move, collection, leaving the screen, then the
    // kind's own aging.
    void update(float dt) override;

    // Gone off the screen: marks the pickup outside and ends it. True when it did.
    virtual bool isOutsideScreenArea();
    // Collected by the craft: the reward, then the pickup is gone. True when it was.
    virtual bool checkCollisionWithPlayer();
    virtual void death();
    // Where a requested position really puts a bouncing pickup: off the edges it bounces,
    // and while on screen it is held inside it. May change velocity and bouncePoint.
    virtual engine::Vec2 setPos(engine::Vec2 requested);
    virtual void spawnAt(engine::Vec2 point);
    // The reward; a plain pickup gives nothing.
    virtual void AddPropertyForShip();
    // Every position change of the pickup goes through here (the bouncing kinds route it
    // through setPos).
    virtual void setPosition(engine::Vec2 p) { Sprite::setPosition(p); }
    void setPosition(float x, float y) { setPosition(engine::Vec2{x, y}); }

    engine::Vec2 getbouncePoint() const { return bouncePoint; }
    float getaliveTime() const { return aliveTime; }
    bool getisOutside() const { return isOutside; }

protected:
    DropArticle() = default;

    // The look the pickup shows from its stage entry.
    virtual void startLook() {}
    // Before the move: a kind that steers itself sets its velocity here.
    virtual void steer() {}
    // After the move, when the pickup is still there: lifetimes and late looks.
    virtual void age() {}
    // A bouncing pickup's first flight: 0.2 points a frame in a random direction.
    void driftAway();
    // The magenta flash of an ageing pickup: 0.1 s to magenta and 0.1 s back.
    static engine::FiniteTimeAction* magentaFlash();

    engine::Vec2 bouncePoint;  // where it was dropped or last bounced, as held on screen
    float aliveTime = 0;
    bool isOutside = false;

private:
    bool entered = false;
};
