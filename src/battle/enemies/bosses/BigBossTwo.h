#pragma once
#include <array>

#include "battle/enemies/bosses/BigBoss.h"

class KuoSanBulletEmitter;
class LianXuBulletEmitter;
class QianFangDuoDianBulletEmitter;
class QianFangDuoDianSingleBulletEmitter;
class ShaoSheBulletEmitter;
class TongDaoBulletEmitter;
class XuanZhuanBulletEmitter;

// The second boss, a walker-mothership: four channel streams straight down from its two
// cannon legs (standing still for them), forward fans from its shoulders, sweeps from its
// gun arms, rings from its core, crossing aimed streams from the legs and short rotating
// sprays that turn either way. Fourteen steps, 28 s. Its body hurts: 5 a frame of contact.
class BigBossTwo : public BigBoss {
public:
    static BigBossTwo* create();
    void shoot() override;
    void loadEmitter() override;

    // The third rectangle of the hit area, at the boss's position.
    engine::Rect getRectThree() const { return hitRect(2); }

    void QianFangDuoDianEmitterAtTopPos();
    void QianFangDuoDianEmitterAtLefftPos();
    void QianFangDuoDianEmitterAtRightPos();
    void JiQiangShaoSheAtLeftArmPos();
    void JiQiangShaoSheAtRightArmPos();
    void QuanFangWeiKuoSanAtCenterPos();
    // Two aimed streams from the legs' outer or inner barrels, converging on the craft.
    void JiaoChaDanEmitterAtOutSidePos();
    void JiaoChaDanEmitterAtInSidePos();
    // Four channel streams straight down, one from each leg barrel.
    void ShuangTongDaoEmitterAtMidPos();
    // A short spray from the core, turning one way or the other at random.
    void XuanZhuanDanEmitterArCenterPos();

    static constexpr int kLifeBase = 600;

protected:
    friend struct engine::Construct;
    BigBossTwo();

private:
    static const std::array<AttackStep<BigBossTwo>, 14> kCycle;

    QianFangDuoDianSingleBulletEmitter* fourWayTop = nullptr;  // children, in mounting order
    QianFangDuoDianBulletEmitter* fanLeft = nullptr;
    QianFangDuoDianBulletEmitter* fanRight = nullptr;
    ShaoSheBulletEmitter* sweepLeftArm = nullptr;
    ShaoSheBulletEmitter* sweepRightArm = nullptr;
    KuoSanBulletEmitter* ringsCore = nullptr;
    LianXuBulletEmitter* crossLeft = nullptr;
    LianXuBulletEmitter* crossRight = nullptr;
    std::array<TongDaoBulletEmitter*, 4> channels{};
    XuanZhuanBulletEmitter* sprayCore = nullptr;
};
