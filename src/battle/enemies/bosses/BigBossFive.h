#pragma once
#include <array>

#include "battle/enemies/bosses/BigBoss.h"
#include "engine/core/RefPtr.h"
#include "engine/core/WeakRef.h"

class LianXuBulletEmitter;
class QianFangDuoDianBulletEmitter;
class ShaoSheBulletEmitter;
class TongDaoBulletEmitter;
class XuanZhuanBulletEmitter;

namespace engine {
class Action;
}

// The last boss, an obsidian dreadnought with a great gun turret. Its main laser holds the
// boss still, turns the turret toward the craft, charges at the muzzle and then fires a
// beam along the turret until 2 s after the turn, when the turret turns back and the boss
// moves again. Around it: crossing aimed streams and channel streams from four barrels, twin
// rotating sprays, sweeps, forward fans and spread carriers from the turret and the two
// launchers. Ten steps, 45 s.
class BigBossFive : public BigBoss {
public:
    static BigBossFive* create();
    void shoot() override;
    void loadEmitter() override;
    // The boss's hit, then the turret: hidden with the boss, or flashing with it when it is
    // not turning.
    void takeDamage(float amount) override;

    // The main laser: stop, aim the turret at the craft in 0.5 s, then rotateEnd.
    void JiGuangMain();
    // The turret has aimed: the charge runs and the beam's frame-by-frame step starts.
    void rotateEnd();
    // Each frame of the main laser: the beam while it is charged; after 2 s the turret
    // turns back and the boss is free to move.
    void JiGuangShoot(float dt);
    // Where the beam and the turret's carrier start: the turret's muzzle.
    engine::Vec2 getJiGuangShootLocation();
    // The charge is full: the beam goes.
    void EffectEnd();
    void JiaoChaDanMu();
    void ShuangTongDaoDanMu();
    void JiQiangShaoShe();
    void QianFangDuoDian();
    void ShuangXuanZhuanDanMu();
    // Spread carriers: from the turret's muzzle, the left and the right launcher.
    void FaSheHouKuoSanZero();
    void FaSheHouKuoSafalsene();
    void FaSheHouKuoSanTwo();

    virtual engine::Action* geteffect_Action() { return effect_Action.get(); }
    virtual void seteffect_Action(engine::Action* action) { effect_Action = action; }

    engine::Sprite* getturret() const { return turret; }
    engine::Sprite* getchargeGlow() const { return chargeGlow; }
    float getmainLaserTime() const { return mainLaserTime; }
    bool getfiring() const { return firing; }
    bool isLaserOn() const { return isScheduled(kLaserKey); }

    static constexpr int kLifeBase = 1000;
    static constexpr float kAimTime = 0.5f;
    static constexpr float kLaserHold = 2.0f;  // seconds from the aim to the turn back
    static constexpr float kBeamSpeed = 25;
    static constexpr const char* kLaserKey = "JiGuangShoot";

protected:
    friend struct engine::Construct;
    BigBossFive();

private:
    static const std::array<AttackStep<BigBossFive>, 10> kCycle;
    void stopMainLaser();

    engine::Sprite* turret = nullptr;      // child
    engine::Sprite* turretTip = nullptr;   // child of the turret
    engine::Sprite* chargeGlow = nullptr;  // child of the turret, at its tip
    float mainLaserTime = 0;
    engine::WeakRef<Player> laserTarget;
    bool firing = false;
    std::array<LianXuBulletEmitter*, 4> crossStreams{};  // children, in mounting order
    std::array<TongDaoBulletEmitter*, 4> channels{};
    std::array<ShaoSheBulletEmitter*, 2> sweeps{};
    std::array<QianFangDuoDianBulletEmitter*, 2> fans{};
    XuanZhuanBulletEmitter* sprayRight = nullptr;
    XuanZhuanBulletEmitter* sprayLeft = nullptr;
    engine::RefPtr<engine::Action> effect_Action;
};
