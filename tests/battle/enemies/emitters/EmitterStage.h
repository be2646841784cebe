#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "engine/core/RefPtr.h"
#include "tests/support/Harness.h"

// Pieces of an emitter test, beside the combat tests' battle: an enemy carrying guns, and a
// log of every enemy bullet as it leaves the gun.

// A plain enemy in the pool at `at`, with a life that the craft's shots will not use up.
inline Enemy* gunCarrier(engine::Vec2 at, float life = 1e6f) {
    Enemy* enemy = Enemy::create();
    enemy->setContentSize({40, 40});
    enemy->setlife(life);
    enemy->setmaxLife(life);
    PlayingScene::current()->getEnemyCache()->spawnEnemy(enemy, at);
    return enemy;
}

// Degrees clockwise from straight up, in [0, 360): how the game's art turns.
inline float bearing(engine::Vec2 v) {
    float degrees = std::atan2(v.x, v.y) * 180 / std::numbers::pi_v<float>;
    return degrees < 0 ? degrees + 360 : degrees;
}

struct Fired {
    int frame;  // counted by the log's own record() calls
    engine::Vec2 at;
    engine::Vec2 velocity;
    const engine::Node* batch;
};

// Every bullet of a pool the first time it is seen, which is the frame it was fired in
// (bullets take their first step a frame later). It keeps the bullets it saw, so a freed
// bullet's address cannot come back as a new one.
class FiringLog {
public:
    explicit FiringLog(BulletCache& pool) : pool_(pool) {}

    // Looks for new bullets; call once a frame.
    void record() {
        for (Bullet* bullet : pool_.getBullets()) {
            if (!seen_.insert(bullet).second) continue;
            kept_.emplace_back(bullet);
            fired.push_back({frames_, bullet->getPosition(), bullet->getvelocity(), bullet->getParent()});
        }
        ++frames_;
    }
    // Steps the harness `frames` times, recording after each.
    void run(engine::Harness& h, int frames) {
        for (int i = 0; i < frames; ++i) {
            h.step();
            record();
        }
    }
    // The shots of the n-th frame that fired any (0 = the first).
    std::vector<Fired> volley(size_t n) const {
        std::vector<int> frames;
        for (const Fired& f : fired)
            if (frames.empty() || frames.back() != f.frame) frames.push_back(f.frame);
        std::vector<Fired> out;
        if (n >= frames.size()) return out;
        for (const Fired& f : fired)
            if (f.frame == frames[n]) out.push_back(f);
        return out;
    }
    // Frames between consecutive volleys.
    std::vector<int> gaps() const {
        std::vector<int> out;
        int last = -1;
        for (const Fired& f : fired) {
            if (f.frame == last) continue;
            if (last >= 0) out.push_back(f.frame - last);
            last = f.frame;
        }
        return out;
    }

    std::vector<Fired> fired;

private:
    BulletCache& pool_;
    std::set<const Bullet*> seen_;
    std::vector<engine::RefPtr<Bullet>> kept_;
    int frames_ = 0;
};
