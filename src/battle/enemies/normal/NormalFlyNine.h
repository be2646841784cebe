#pragma once
#include "battle/enemies/normal/NormalFly.h"

// Kind 9, the fan gunship: on each shot, at random, a forward fan of six straight down or a
// four-way fan aimed at the craft. No elite variant; rams with a 20-point square.
class NormalFlyNine : public NormalFly {
public:
    static NormalFlyNine* create();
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
    NormalFlyNine() = default;
};
