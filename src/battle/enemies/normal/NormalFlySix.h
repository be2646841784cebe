#pragma once
#include "battle/enemies/normal/NormalFly.h"

// Kind 6, the burst gun: eight parallel bullets from a ring around it every 2 s.
class NormalFlySix : public NormalFly {
public:
    static NormalFlySix* create();
    bool init() override;
    using NormalFly::SpawnAt;
    void SpawnAt(engine::Vec2 point, EnemyMoveType moveType, int dropKind, float shootInterval,
                 bool elite) override;
    void shoot() override;

protected:
    friend struct engine::Construct;
    NormalFlySix() = default;
};
