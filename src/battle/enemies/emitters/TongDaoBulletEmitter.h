#pragma once
#include "battle/enemies/emitters/EnemyBulletEmitter.h"

// The channel stream: like the continuous stream, but faster (every 0.1 s) and fired by an
// owner that holds still for it; the last shot lets the owner move again.
class TongDaoBulletEmitter : public EnemyBulletEmitter {
public:
    static TongDaoBulletEmitter* create();

protected:
    friend struct engine::Construct;
    TongDaoBulletEmitter() = default;
    void startPattern() override;
    void volley(float dt) override;
};
