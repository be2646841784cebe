#pragma once
#include "battle/enemies/emitters/EnemyBulletEmitter.h"

// Rings: times + 1 rings of 24 bullets (4 when times is 0), one every 0.15 s. The ring's
// step is 3.14 / 12, a little short of a full turn in 24, so each ring starts slightly
// counter-clockwise of the last and the rings never line up.
class KuoSanBulletEmitter : public EnemyBulletEmitter {
public:
    static KuoSanBulletEmitter* create();

    static constexpr int kBulletsPerRing = 24;

protected:
    friend struct engine::Construct;
    KuoSanBulletEmitter() = default;
    void startPattern() override;
    void volley(float dt) override;
};
