#pragma once
#include "battle/enemies/emitters/EnemyBulletEmitter.h"

// The continuous stream: shootCountMax bullets (at least one), one every 0.15 s, all along
// the direction the gun took at the start, however the craft moves afterwards.
class LianXuBulletEmitter : public EnemyBulletEmitter {
public:
    static LianXuBulletEmitter* create();

protected:
    friend struct engine::Construct;
    LianXuBulletEmitter() = default;
    void startPattern() override;
    void volley(float dt) override;
};
