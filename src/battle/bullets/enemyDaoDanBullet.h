#pragma once
#include "battle/bullets/Bullet.h"

// The enemies' missile: an enemy bullet that flaps through two frames of its name and is
// turned nose down. It flies, hits and ends as any enemy bullet.
class enemyDaoDanBullet : public Bullet {
public:
    static enemyDaoDanBullet* create();

    void Death() override;
    // `frameName` is the animation's prefix: frames "<name>1.png" and "<name>2.png".
    void shootBulletAt(engine::Vec2 start, engine::Vec2 velocity, const std::string& frameName,
                       bool isPlayerBullet, int damage) override;

protected:
    friend struct engine::Construct;
    enemyDaoDanBullet() = default;
};
