#pragma once
#include "battle/enemies/emitters/EnemyBulletEmitter.h"

// The sweep: times + 1 fast bullets (16 when times is 0), one every 0.1 s, each up to 10
// degrees counter-clockwise of the aim at random.
class ShaoSheBulletEmitter : public EnemyBulletEmitter {
public:
    static ShaoSheBulletEmitter* create();

    static constexpr float kSweepSpeed = 5;

protected:
    friend struct engine::Construct;
    ShaoSheBulletEmitter() = default;
    void startPattern() override;
    void volley(float dt) override;
};
