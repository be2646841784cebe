#pragma once
#include "battle/bullets/Bullet.h"

// A segment of the craft's laser. It tests the enemies on its first frame and then at most
// once every 0.125 s rather than every frame, so a fast segment can pass over a small enemy
// between two tests. A hit ends it as any player's shot, but it keeps moving through its
// hit frames; it cannot hit again before it is gone.
class JiGuangBullet : public Bullet {
public:
    static JiGuangBullet* create();
    bool init() override;

    // Move, test the enemies when the cadence allows, leave the screen.
    void update(float dt) override;
    // The plain test; a spent segment tests nothing.
    void checkCollisionWithEnemys() override;

    float getcheckInterval() const { return checkInterval; }
    float getcheckTimer() const { return checkTimer; }

    static constexpr float kCheckInterval = 0.125f;

protected:
    friend struct engine::Construct;
    JiGuangBullet() = default;

private:
    float checkInterval = kCheckInterval;
    float checkTimer = kCheckInterval;  // full, so the first frame tests
};
