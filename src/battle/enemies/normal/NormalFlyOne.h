#pragma once
#include "battle/enemies/normal/NormalFly.h"

// Kind 1, the drone: light and unarmed; it only flies its pattern and rams. An elite has twice
// the life and blinks.
class NormalFlyOne : public NormalFly {
public:
    static NormalFlyOne* create();
    bool init() override;
    using NormalFly::SpawnAt;
    void SpawnAt(engine::Vec2 point, EnemyMoveType moveType, int dropKind, float shootInterval,
                 bool elite) override;

protected:
    friend struct engine::Construct;
    NormalFlyOne() = default;
};
