#pragma once
#include "battle/enemies/normal/NormalFly.h"

// Kind 8, the spray gunship: a heavy that, on each shot, picks one of three barrages at random:
// a clockwise spray of 36, twin channel streams or a burst aimed at the craft. It has no
// elite variant (an elite only drops twice the medals) and rams with a 20-point square.
class NormalFlyEight : public NormalFly {
public:
    static NormalFlyEight* create();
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
    NormalFlyEight() = default;
};
