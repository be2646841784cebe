#pragma once
#include "battle/bullets/Bullet.h"
#include "engine/core/WeakRef.h"

class Enemy;

// The homing wing missile. For its first 0.2 s it keeps its launch vector; then, if it may
// seek (allowedTarget), it asks the enemy pool for a random enemy every frame until it gets
// a live one, and from then on steers straight at it at 4 points per frame, turned along
// its course. A missile that never found a target climbs at 4 points per frame. One whose
// target is destroyed or leaves the stage flies on along its last course and never looks
// for another; only a target lost before the first lock is replaced.
//
// The target is a weak reference, checked at every step: an enemy freed or removed while
// the missile flies at it is simply gone for the missile.
class TargetBullet : public Bullet {
public:
    static TargetBullet* create();
    bool init() override;

    void update(float dt) override;
    // The flapping stops with the missile.
    void Death() override;
    // Does nothing: the launch does not turn the missile; steering does.
    void RotateToDegree(engine::Vec2 direction) override;
    // Armed as any bullet but keeping its frame: `frameName` is the prefix of the two
    // frames it flaps through, "<name>1.png" and "<name>2.png", 0.2 s each.
    void shootBulletAt(engine::Vec2 start, engine::Vec2 velocity, const std::string& frameName,
                       bool isPlayerBullet, int damage) override;

    virtual bool getallowedTarget() { return allowedTarget; }
    virtual void setallowedTarget(bool allowed) { allowedTarget = allowed; }
    // The target, or null once it is freed; a destroyed one is let go at the next step.
    virtual Enemy* gettargetEnemy();
    virtual void settargetEnemy(Enemy* enemy);

    float getflightTime() const { return flightTime; }
    bool gethasLocked() const { return hasLocked; }

    static constexpr float kLaunchTime = 0.2f;
    static constexpr float kHomingSpeed = 4.0f;
    static constexpr float kFlapDelay = 0.2f;

protected:
    friend struct engine::Construct;
    TargetBullet() = default;

private:
    // The target if it is still one worth flying at: alive, not destroyed, on the stage.
    Enemy* liveTarget();

    float flightTime = 0;
    bool hasLocked = false;
    bool allowedTarget = false;
    engine::WeakRef<Enemy> targetEnemy;
};
