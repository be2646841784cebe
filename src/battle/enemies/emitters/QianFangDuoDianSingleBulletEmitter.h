#pragma once
#include "battle/enemies/emitters/EnemyBulletEmitter.h"

// The four-way fan: four volleys, 0.15 s apart, of four bullets at 15 and 5 degrees either
// side of the aim. Always four volleys: times plays no part.
class QianFangDuoDianSingleBulletEmitter : public EnemyBulletEmitter {
public:
    static QianFangDuoDianSingleBulletEmitter* create();

    engine::Vec2 getaim() const { return aim; }

    static constexpr int kBulletsPerVolley = 4;

protected:
    friend struct engine::Construct;
    QianFangDuoDianSingleBulletEmitter() = default;
    void startPattern() override;
    void volley(float dt) override;

    engine::Vec2 aim;
};
