#pragma once
#include "battle/enemies/emitters/EnemyBulletEmitter.h"

// The laser shot: the gun charges for `times` seconds (5 when it is 0), flashing, then
// fires one fast beam bolt along the aim.
class JiGuangBulletEmitter : public EnemyBulletEmitter {
public:
    static JiGuangBulletEmitter* create();
    bool init() override;

    virtual engine::Action* getshootEffect_Action() { return shootEffect_Action.get(); }
    virtual void setshootEffect_Action(engine::Action* action) { shootEffect_Action = action; }

    bool getfiring() const { return firing; }
    float getlaserTime() const { return laserTime; }
    engine::Sprite* getchargeSprite() const { return chargeSprite; }

    static constexpr float kBeamSpeed = 15;

protected:
    friend struct engine::Construct;
    JiGuangBulletEmitter() = default;
    void startPattern() override;
    void volley(float dt) override;
    // The end of the charge animation: the beam may go.
    void EffectEnd();

    bool firing = false;
    float laserTime = 0;
    engine::Sprite* chargeSprite = nullptr;  // child
    engine::RefPtr<engine::Action> shootEffect_Action;
};
