#pragma once
#include "battle/enemies/normal/NormalFly.h"

// Kind 7, the sniper: a fast bullet aimed at the craft every 2 s.
class NormalFlySeven : public NormalFly {
public:
    static NormalFlySeven* create();
    bool init() override;
    using NormalFly::SpawnAt;
    void SpawnAt(engine::Vec2 point, EnemyMoveType moveType, int dropKind, float shootInterval,
                 bool elite) override;
    void shoot() override;

protected:
    friend struct engine::Construct;
    NormalFlySeven() = default;
};
