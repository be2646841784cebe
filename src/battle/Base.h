#pragma once
#include <string>

#include "engine/actions/Animate.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Sprite.h"

// The sprite every battle actor is: it carries a move vector (points per frame, applied by
// each actor in its own step), the rectangle it may live in, and the entry points for being
// hit and for ending.
class Base : public engine::Sprite {
public:
    bool init() override;

    // The actor's end: killed, or gone off screen.
    virtual void Death();
    // Ends the actor (Death) once its position has left screenRect; the border is inside.
    virtual void isInScreenRect();
    // What hostile shots and bodies are tested against; see isHittable.
    virtual engine::Rect GetDamageRect();
    // Whether anything can hit the actor now. An actor that cannot be hit says so here
    // rather than by a zero rectangle, which edge-inclusive tests would still match at (0, 0).
    virtual bool isHittable() const { return false; }
    virtual void takeDamage(float amount);
    // An animation of the frames "<prefix><n>.png" for n = startFrame..endFrame, each shown
    // for `delay` seconds, built once per (frames, delay, prefix) and then served from the
    // animation cache. The action is new and autoreleased.
    virtual engine::Animate* LoadAnimationActionEndFrame(int endFrame, int startFrame, float delay,
                                                         const std::string& prefix);

    engine::Vec2 getvelocity() const { return velocity; }
    void setvelocity(engine::Vec2 value) { velocity = value; }
    engine::Rect getscreenRect() const { return screenRect; }
    void setscreenRect(engine::Rect value) { screenRect = value; }

protected:
    Base() = default;

    engine::Vec2 velocity;
    engine::Rect screenRect;
};
