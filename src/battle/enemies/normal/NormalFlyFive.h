#pragma once
#include "battle/enemies/normal/NormalFly.h"

// Kind 5, the triple gun: three bullets straight down, the outer two a little higher, every 2 s.
class NormalFlyFive : public NormalFly {
public:
    static NormalFlyFive* create();
    bool init() override;
    using NormalFly::SpawnAt;
    void SpawnAt(engine::Vec2 point, EnemyMoveType moveType, int dropKind, float shootInterval,
                 bool elite) override;
    void shoot() override;

protected:
    friend struct engine::Construct;
    NormalFlyFive() = default;
};
