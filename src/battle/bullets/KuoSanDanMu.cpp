/*
 * Flies a carrier bullet that turns into a timed source of ring bullets. update watches the height
 * and starts the burst; from then on a repeating timer fires the rings and finally ends the
 * carrier. The angle is shared by all rings and is not reset between them.
 */
#include "battle/bullets/KuoSanDanMu.h"

#include <cmath>

#include "battle/PlayingScene.h"
#include "battle/bullets/BulletCache.h"
#include "engine/core/Create.h"

using namespace engine;

namespace {

constexpr const char* kCarrierFrame = "4.png";
constexpr const char* kRingFrame = "4.png";
constexpr float kCarrierScale = 2.0f;
constexpr int kRingDamage = 1;
const std::string kRingTimer = "spawnBulletWithInterval";

}  // namespace

KuoSanDanMu* KuoSanDanMu::create() {
    return engine::create<KuoSanDanMu>();
}

void KuoSanDanMu::shootBulletAt(Vec2 start, Vec2 v, const std::string&, bool playerBullet, int wholeDamage) {
    Bullet::shootBulletAt(start, v, kCarrierFrame, playerBullet, wholeDamage);
    setScale(kCarrierScale);
}

void KuoSanDanMu::checkCollisionWithPlayer() {
    Bullet::checkCollisionWithPlayer();
}

void KuoSanDanMu::update(float dt) {
    Bullet::update(dt);
    if (hasEnded() || hitsLeft == 0) return;  // it hit something or left: no burst
    if (getPositionY() < screenRect.size.height / 2) {
        // The order matters: clearing the callbacks after the burst has started would drop its
        // ring timer too.
        unscheduleAllCallbacks();
        spawnQuanFangWeiDanMu();
    }
}

void KuoSanDanMu::spawnQuanFangWeiDanMu() {
    setVisible(false);
    if (howManyBullets <= 0) howManyBullets = kDefaultRings;
    wavesFired = 0;
    schedule(kRingTimer, [this](float dt) { spawnBulletWithInterval(dt); }, {.interval = kRingInterval});
}

void KuoSanDanMu::spawnBulletWithInterval(float) {
    wavesFired += 1;
    PlayingScene* battle = PlayingScene::current();
    BulletCache* enemyShots = battle ? battle->getBulletCache() : nullptr;
    const Vec2 from = getPosition();
    for (int i = 0; i < kBulletsPerRing; ++i) {
        // Sine goes to x and cosine to y: angle 0 gives (0, 2.5), and one step of 0.2617 gives
        // about (0.65, 2.41).
        const Vec2 v = Vec2{std::sin(spreadAngle), std::cos(spreadAngle)} * kRingSpeed;
        // A closed pool drops the ring, but the carrier still counts it and ends on time.
        if (enemyShots) enemyShots->shootBulletAt(from, v, kRingFrame, false, Bullet::create(), kRingDamage);
        spreadAngle = static_cast<float>(static_cast<double>(spreadAngle) + kRingStep);
    }
    // With 3 rings the third call ends the carrier, after 72 shots.
    if (wavesFired >= howManyBullets) {
        unscheduleAllCallbacks();
        Death();
    }
}
