#pragma once
#include <array>

#include "battle/enemies/bosses/BigBoss.h"

class LianXuBulletEmitter;
class QianFangDuoDianBulletEmitter;
class TongDaoBulletEmitter;
class XuanZhuanBulletEmitter;

// The first boss, a crimson manta: channel streams from its two wing pods (standing still
// while they fire), rotating sprays from the pods and its top turret, an aimed stream and a
// forward fan from the turret. Seven steps, 17 s.
class BigBossOne : public BigBoss {
public:
    static BigBossOne* create();
    void shoot() override;
    void loadEmitter() override;

    // Both channel streams at once, from the pods, at the craft.
    void shootTongDaoEmitter();
    void shootTongDaoEmitterTwo();
    void shootXuanZhuanOnTopEmitter();
    void shootXuanZhuanAtLeft();
    void shootXuanZhuanAtRight();
    void shootLianXuOnTopEmitter();
    void ShootDuoDianOnBehandEmitter();

    static constexpr int kLifeBase = 500;

protected:
    friend struct engine::Construct;
    BigBossOne();

private:
    static const std::array<AttackStep<BigBossOne>, 7> kCycle;

    TongDaoBulletEmitter* tongDaoLeft = nullptr;  // children, in the order they are mounted
    TongDaoBulletEmitter* tongDaoRight = nullptr;
    XuanZhuanBulletEmitter* xuanZhuanTop = nullptr;
    XuanZhuanBulletEmitter* xuanZhuanLeft = nullptr;
    XuanZhuanBulletEmitter* xuanZhuanRight = nullptr;
    LianXuBulletEmitter* lianXuTop = nullptr;
    QianFangDuoDianBulletEmitter* duoDianTop = nullptr;
};
