#pragma once
#include "battle/enemies/normal/NormalFly.h"

// Kind 4, the gunner: a bullet aimed at the craft every 2 s, whatever the script says.
class NormalFlyFour : public NormalFly {
public:
    static NormalFlyFour* create();
    bool init() override;
    using NormalFly::SpawnAt;
    void SpawnAt(engine::Vec2 point, EnemyMoveType moveType, int dropKind, float shootInterval,
                 bool elite) override;
    void shoot() override;

protected:
    friend struct engine::Construct;
    NormalFlyFour() = default;
};
