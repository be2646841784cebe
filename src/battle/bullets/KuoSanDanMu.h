#pragma once
#include "battle/bullets/Bullet.h"

// The spread carrier the third and fifth bosses launch: a large round bullet that falls to
// the middle of the screen, then vanishes where it is and bursts into rings of 24 bullets,
// one ring every 0.15 s, and is gone after the last. Each ring starts a little short of the
// one before, so the rings twist slowly as they spread. The ring bullets always belong to
// the enemies' pool, whichever pool fired the carrier.
class KuoSanDanMu : public Bullet {
public:
    static KuoSanDanMu* create();

    // The bullet's step, then the burst once the carrier is below half the screen's height.
    // A carrier that ended in its step (it hit the craft or left the screen) does not burst.
    void update(float dt) override;
    void checkCollisionWithPlayer() override;
    // Armed as any bullet, but it always shows "4.png" at twice its size: `frameName` only
    // chooses the pool's batch.
    void shootBulletAt(engine::Vec2 start, engine::Vec2 velocity, const std::string& frameName,
                       bool isPlayerBullet, int damage) override;

    // Hides the carrier (it stays put and tests nothing more) and starts the rings.
    virtual void spawnQuanFangWeiDanMu();
    // Rings in a burst; 0 or less means 3.
    virtual int gethowManyBullets() { return howManyBullets; }
    virtual void sethowManyBullets(int rings) { howManyBullets = rings; }

    // One ring, every 0.15 s of the burst; the carrier ends after the last.
    void spawnBulletWithInterval(float dt);

    float getspreadAngle() const { return spreadAngle; }
    int getwavesFired() const { return wavesFired; }

    static constexpr int kBulletsPerRing = 24;
    static constexpr int kDefaultRings = 3;
    static constexpr float kRingInterval = 0.15f;
    static constexpr float kRingSpeed = 2.5f;
    // 3.14 / 12 rather than a 24th of a turn: each ring starts about 0.0032 rad short.
    static constexpr double kRingStep = 0.26166666666666666;

protected:
    friend struct engine::Construct;
    KuoSanDanMu() = default;

private:
    float spreadAngle = 0;  // radians, 0 straight up, growing clockwise; carried ring to ring
    int wavesFired = 0;
    int howManyBullets = 0;
};
