#pragma once
#include "battle/enemies/normal/NormalFly.h"

// Kind 10, the sweeping gunship, the heaviest regular enemy: on each shot, at random, a burst
// aimed at the craft, twin four-way fans straight down, or a sweep of eight fast bullets at
// the craft. No elite variant; rams with a 20-point square.
class NormalFlyTen : public NormalFly {
public:
    static NormalFlyTen* create();
    bool init() override;
    using NormalFly::SpawnAt;
    void SpawnAt(engine::Vec2 point, EnemyMoveType moveType, int dropKind, float shootInterval,
                 bool elite) override;
    void shoot() override;
    // A 20-point square around the centre costs the craft 5 health every frame it touches
    // the craft's damage square; no spark.
    void checkCollisionWithPlayer() override;

protected:
    friend struct engine::Construct;
    NormalFlyTen() = default;
};
