#pragma once
#include <string>

#include "battle/Base.h"
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/core/WeakRef.h"

class Enemy;
class Player;

// A gun an enemy carries: an invisible child of its owner that, told to ShootAt an offset
// from the owner (and perhaps the craft), fires one barrage pattern into the enemies' bullet
// pool. Each pattern's volleys come from the point at that offset as the owner moves, with a
// short muzzle flash. An owner that dies silences its guns: a wreck fires nothing.
class EnemyBulletEmitter : public Base {
public:
    bool init() override;

    virtual int getshootCountMax() { return shootCountMax; }
    virtual void setshootCountMax(int count) { shootCountMax = count; }
    virtual int gettimes() { return times; }
    virtual void settimes(int value) { times = value; }
    virtual bool getcanPlayNormalEffect() { return canPlayNormalEffect; }
    virtual void setcanPlayNormalEffect(bool on) { canPlayNormalEffect = on; }
    // Starts the pattern from the owner's position + offset, aimed at the target (straight
    // down without one). A pattern still running is cut short first.
    virtual void ShootAt(engine::Vec2 offset, Player* target);
    // One timed volley: follows the owner, flashes, then fires the pattern's part.
    virtual void Shoot(float dt);
    virtual void NormalEffectEnd();

    // Whether a pattern is under way (its volleys are still to come).
    bool isFiring() const { return isScheduled(kVolleyKey); }
    // Patterns started since the gun was made (every ShootAt counts, cut short or not).
    int getpatternsStarted() const { return patternsStarted; }
    engine::Vec2 getshootOffset() const { return shootOffset; }
    engine::Vec2 getmuzzle() const { return muzzle; }
    engine::Vec2 getstartPoint() const { return startPoint; }
    float getangle() const { return angle; }
    int getshotCount() const { return shotCount; }
    int getvolleyCount() const { return volleyCount; }
    Player* gettarget() const { return target.get(); }
    engine::Sprite* geteffectSprite() const { return effectSprite; }

    // How fast most patterns' bullets fly, points per frame; the sweep and the laser are faster.
    static constexpr float kBulletSpeed = 2.5f;

protected:
    EnemyBulletEmitter() = default;

    // The pattern's own start, after the common one.
    virtual void startPattern() {}
    // The pattern's part of a volley, after the common prologue.
    virtual void volley(float dt) { (void)dt; }

    // Runs Shoot every `interval` seconds (0: every frame), `repeat` + 1 times, or until
    // stopped when `repeat` is forever.
    void fireEvery(float interval, int repeat = kRepeatForever);
    void stopFiring() { unschedule(kVolleyKey); }
    // One enemy bullet moving by `heading` each frame, through the battle's enemies' pool
    // (nothing while the pool is closed).
    void fireBullet(engine::Vec2 from, engine::Vec2 heading, const std::string& frame);
    // The enemy carrying this gun, if it is one.
    Enemy* owner() const;
    bool ownerIsDead() const;
    // Releases an owner that held still for the pattern.
    void letOwnerMove();

    static constexpr const char* kVolleyKey = "volley";

    engine::Vec2 shootOffset;
    engine::Vec2 muzzle;
    engine::Vec2 startPoint;
    float angle = 0;
    int shotCount = 0;
    int volleyCount = 0;
    engine::WeakRef<Player> target;
    engine::Sprite* effectSprite = nullptr;  // child
    engine::RefPtr<engine::Action> normalEffectAction;
    int shootCountMax = 0;
    int times = 0;
    bool canPlayNormalEffect = true;

private:
    int patternsStarted = 0;
    // Stops everything and puts the flash away: the owner is gone.
    void fallSilent();
};
