#pragma once
#include <array>

#include "battle/enemies/bosses/BigBoss.h"
#include "engine/core/RefPtr.h"

class JiGuangBulletEmitter;
class QianFangDuoDianBulletEmitter;
class ShaoSheBulletEmitter;

namespace engine {
class Action;
}

// The third boss, a sloped citadel that never stands still: forward fans from its lower
// gun ports, sweeps from its twin top turrets, a slow-charging laser bolt from its lens and
// spread carriers from the launchers at its lower corners, each launch with a flash. Seven
// steps, 32 s.
class BigBossThree : public BigBoss {
public:
    static BigBossThree* create();
    void shoot() override;
    void loadEmitter() override;

    // The third rectangle of the hit area, at the boss's position.
    engine::Rect getRectThree() const { return hitRect(2); }

    // The lens: one fast bolt straight down, 5 s after the call.
    void MainShoot();
    void topLeftShoot();
    void topRightShoot();
    void QianFangDuodiafalsene();
    void QianFangDuodianTwo();
    // A spread carrier from the left or right launcher, with its flash.
    void FaSheHouKuoSafalsene();
    void FaSheHouKuoSanTwo();
    // Both launch flashes are put away.
    void NormalEffectEnd();

    engine::Sprite* getlaunchFlashLeft() const { return launchFlashLeft; }
    engine::Sprite* getlaunchFlashRight() const { return launchFlashRight; }

    static constexpr int kLifeBase = 750;

protected:
    friend struct engine::Construct;
    BigBossThree();

private:
    static const std::array<AttackStep<BigBossThree>, 7> kCycle;
    void flashLauncher(engine::Sprite* flash, engine::Vec2 at);

    JiGuangBulletEmitter* lens = nullptr;  // children, in mounting order
    ShaoSheBulletEmitter* sweepTopLeft = nullptr;
    ShaoSheBulletEmitter* sweepTopRight = nullptr;
    QianFangDuoDianBulletEmitter* fanLeft = nullptr;
    QianFangDuoDianBulletEmitter* fanRight = nullptr;
    engine::Sprite* launchFlashLeft = nullptr;
    engine::Sprite* launchFlashRight = nullptr;
    engine::RefPtr<engine::Action> launchFlashAction;
};
