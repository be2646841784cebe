/*
 * Fires a downward row twice from startPoint, which stays put even if the owner moves, stopping
 * the timer and freeing the owner as the second volley begins.
 */
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"

#include <cmath>

#include "engine/core/Create.h"

using namespace engine;

QianFangDuoDianBulletEmitter* QianFangDuoDianBulletEmitter::create() {
    return engine::create<QianFangDuoDianBulletEmitter>();
}

void QianFangDuoDianBulletEmitter::startPattern() {
    volleyCount = 0;
    times = 2;
    // Room for three volleys; the second one ends the pattern.
    fireEvery(0.15f, 2);
}

void QianFangDuoDianBulletEmitter::volley(float) {
    if (++volleyCount >= times) {
        stopFiring();
        letOwnerMove();
    }
    Vec2 from = startPoint;
    // With shootCountMax 7 the bullets stand at -25, -15, -5, 5, 15 and 25 from startPoint, since
    // 10 is added before each shot.
    from.x -= 5.0f * static_cast<float>(shootCountMax);
    angle = 192;  // degrees clockwise from up
    // From left to right the headings come out near 192, 186.3, 180, 180, 175 and 169.3 degrees.
    for (int i = 0; i < kBulletsPerVolley; ++i) {
        Vec2 heading;
        if (i == 2 || i == 3) {
            heading = Vec2{-8.742278e-8f, -1} * kBulletSpeed;
            if (i == 3) angle -= 6;
        } else {
            float radians = angle * 0.017453292f;
            heading = Vec2{std::sin(radians), std::cos(radians)} * kBulletSpeed;
            angle -= 6;
        }
        from.x += 10;
        fireBullet(from, heading, "3.png");
        angle = static_cast<float>(angle + 0.26166666666666666);
    }
}
