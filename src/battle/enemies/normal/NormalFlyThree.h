#pragma once
#include "battle/enemies/normal/NormalFly.h"

// Kind 3, the missile boat: launches one slow missile straight down.
class NormalFlyThree : public NormalFly {
public:
    static NormalFlyThree* create();
    bool init() override;
    using NormalFly::SpawnAt;
    void SpawnAt(engine::Vec2 point, EnemyMoveType moveType, int dropKind, float shootInterval,
                 bool elite) override;
    void shoot() override;

protected:
    friend struct engine::Construct;
    NormalFlyThree() = default;
};
