#pragma once
#include "battle/enemies/emitters/EnemyBulletEmitter.h"

// The multiple shot: shootCountMax bullets (5 when it is 0) at once, from points evenly
// spaced in whole degrees on a ring of 10 points around the gun, all flying in parallel
// along the aim. No timer, no flash.
class DuoGeBulletEmitter : public EnemyBulletEmitter {
public:
    static DuoGeBulletEmitter* create();

    static constexpr float kRingRadius = 10;

protected:
    friend struct engine::Construct;
    DuoGeBulletEmitter() = default;
    void startPattern() override;
};
