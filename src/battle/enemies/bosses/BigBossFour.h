#pragma once
#include <array>

#include "battle/enemies/bosses/BigBoss.h"

class DuoGeBulletEmitter;
class JiGuangBulletEmitter;
class LianXuBulletEmitter;
class QianFangDuoDianBulletEmitter;
class ShaoSheBulletEmitter;

// The fourth boss, a flying-wing bomber that never stands still: four laser cannons under
// its wing fire in a sweep from left to right and then in pairs, with bursts of parallel
// shots from its wing roots, crossing aimed streams from its wing tips, a sweep from its
// chin gun and forward fans from its belly. Fourteen steps, 34 s.
class BigBossFour : public BigBoss {
public:
    static BigBossFour* create();
    void shoot() override;
    void loadEmitter() override;

    // Each laser cannon: one fast bolt straight down 2 s after the call.
    void JiGuangOne();
    void JiGuangTwo();
    void JiGuangThree();
    void JiGuangFour();
    // Both wing roots at once: eight parallel shots each, at the craft.
    void DuoGeBullet();
    // Both wing tips at once: aimed streams that cross.
    void JiaoChaDanMu();
    void JiQiangShaoShe();
    void QianFangDuodiafalsene();
    void QianFangDuodianTwo();

    static constexpr int kLifeBase = 850;

protected:
    friend struct engine::Construct;
    BigBossFour();

private:
    static const std::array<AttackStep<BigBossFour>, 14> kCycle;

    std::array<JiGuangBulletEmitter*, 4> lasers{};  // children, in mounting order
    DuoGeBulletEmitter* burstRight = nullptr;
    DuoGeBulletEmitter* burstLeft = nullptr;
    LianXuBulletEmitter* streamRight = nullptr;
    LianXuBulletEmitter* streamLeft = nullptr;
    ShaoSheBulletEmitter* sweepChin = nullptr;
    QianFangDuoDianBulletEmitter* fanRight = nullptr;
    QianFangDuoDianBulletEmitter* fanLeft = nullptr;
};
