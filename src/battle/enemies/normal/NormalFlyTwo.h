#pragma once
#include "battle/enemies/normal/NormalFly.h"

// Kind 2, the dart: drops one slow bullet straight down on the script's timer.
class NormalFlyTwo : public NormalFly {
public:
    static NormalFlyTwo* create();
    bool init() override;
    using NormalFly::SpawnAt;
    void SpawnAt(engine::Vec2 point, EnemyMoveType moveType, int dropKind, float shootInterval,
                 bool elite) override;
    void shoot() override;

protected:
    friend struct engine::Construct;
    NormalFlyTwo() = default;
};
