#pragma once
#include "battle/enemies/emitters/EnemyBulletEmitter.h"

// The forward fan: two volleys, 0.15 s apart, of six bullets in a row 10 points apart at
// the height where the pattern started, fanning open downward (the two middle ones straight
// down). The row starts 5 * shootCountMax points left of the gun, so 7 centres it. The
// owner holds still for it and moves again with the last volley.
class QianFangDuoDianBulletEmitter : public EnemyBulletEmitter {
public:
    static QianFangDuoDianBulletEmitter* create();

    static constexpr int kBulletsPerVolley = 6;

protected:
    friend struct engine::Construct;
    QianFangDuoDianBulletEmitter() = default;
    void startPattern() override;
    void volley(float dt) override;
};
