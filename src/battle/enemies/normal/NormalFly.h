#pragma once
#include <string>

#include "battle/enemies/Enemy.h"
#include "battle/enemies/normal/EnemyType.h"

class BulletCache;
class Player;
class EnemyBulletEmitter;

namespace engine {
class FiniteTimeAction;
}

// A regular (non-boss) enemy: what the ten kinds share. It flies one of twelve scripted
// patterns at 3 points per frame along its unit vector, fires its kind's shot on a timer,
// hurts the craft on contact, shows a small health bar that lags one hit behind and hangs
// level above it however it turns, explodes when destroyed and is taken off the stage 2 s
// after its end. The level script makes the kinds with initWithEnemyType and places them
// through the enemy pool's SpawnEnemy.

class NormalFly : public Enemy {
public:
    // The new enemy of a kind (1..10), or null for any other number.
    static NormalFly* initWithEnemyType(int enemyType);
    // A kind's life for the player's progress: base + 4 base per series + base / 2 per level
    // of the profile's choice, truncated.
    static int getTheHealth(int base);

    bool init() override;
    void update(float dt) override;
    // Drops, hides, stops everything it runs and leaves the pool 2 s later.
    void Death() override;
    // Two thirds of the bounding box around the centre; empty once destroyed.
    engine::Rect GetDamageRect() override;
    // The bar shows the life before this hit, then the damage is dealt.
    void takeDamage(float amount) override;
    using Enemy::SpawnAt;
    // Places the enemy and arms its pattern and shot timer; each kind calls it first, then
    // dresses itself and starts flying.
    void SpawnAt(engine::Vec2 point, EnemyMoveType moveType, int dropKind, float shootInterval,
                 bool elite) override;
    // The explosion (five frames, 0.5 s) and then Death.
    bool runDeathAction() override;

    // Turns the art along the move vector (the art faces down).
    virtual void takeRotate();
    // A new goal for the wandering pattern, and the unit vector toward it.
    virtual engine::Vec2 GetNextMoveToVeloc();
    virtual engine::Vec2 selfGetLeftShootPos();
    virtual engine::Vec2 selfGetRightShootPos();
    // A 0.2 s magenta flash: the elite's blink, repeated.
    virtual engine::FiniteTimeAction* SpawnTintAction();

    // The pattern of a move type, run once a frame; it only sets the move vector.
    void move(EnemyMoveType type);
    void moveTypeOneCalc();
    void moveTypeTwoCalc();
    void moveTypeThreeCalc();
    void moveTypeFourCalc();
    void moveTypeFiveCalc();
    void moveTypeSixCalc();
    void moveTypeSevenCalc();
    void moveTypeEightCalc();
    void moveTypeNineCalc();
    void moveTypeTenCalc();
    void moveTypeElevenCalc();
    void moveTypeTwelveCalc();

    // What the enemy moves by each frame (its unit vector scaled to its speed), as someone
    // watching the screen sees it.
    engine::Vec2 motionPerFrame() const { return canMove && !death ? velocity * kFlySpeed : engine::Vec2{}; }

    float getaliveTime() const { return aliveTime; }
    float gethoverTime() const { return hoverTime; }
    engine::Vec2 gettargetPoint() const { return targetPoint; }
    bool getsecondPhase() const { return secondPhase; }
    bool getshotOnce() const { return shotOnce; }
    EnemyMoveType getmoveType() const { return moveType; }
    int getmoveFrames() const { return moveFrames; }
    // The kind's barrage guns; null where the kind has none.
    EnemyBulletEmitter* getemitterOne() const { return emitterOne; }
    EnemyBulletEmitter* getemitterTwo() const { return emitterTwo; }
    EnemyBulletEmitter* getemitterThree() const { return emitterThree; }
    EnemyBulletEmitter* getemitterFour() const { return emitterFour; }

    // How a kind looks and which variant the level script's elite flag gives.
    struct Look {
        const char* frame;  // a still frame, or the prefix of a two-frame loop
        float loopDelay;    // seconds per frame of the loop; 0 for a still frame
        float barScaleX;    // the health bar's width
        bool eliteDoubles;  // an elite has twice the life and blinks magenta
    };

    // Every enemy covers this many points a frame along its unit vector.
    static constexpr float kFlySpeed = 3.0f;

protected:
    NormalFly() = default;

    // The kind's SpawnAt, after NormalFly::SpawnAt: shows the look, places the bar level
    // above the enemy, makes the elite variant and starts the per-frame step.
    void dressAndFly(const Look& look);
    // A barrage gun as the regular kinds carry them: no muzzle flash, a child at the enemy's
    // origin (its volleys come from the enemy's position plus their offset).
    template <typename Emitter>
    Emitter* mountEmitter(EnemyBulletEmitter*& slot, Emitter* emitter) {
        if (!emitter) return nullptr;
        emitter->setcanPlayNormalEffect(false);
        addChild(emitter);
        slot = emitter;
        return emitter;
    }
    // Kinds whose guns keep their own rhythm fire every 2 s whatever the script says.
    static constexpr float kFixedShotInterval = 2.0f;
    // The battle's enemy bullet pool and craft, when there is a battle.
    static BulletCache* enemyShots();
    static Player* craft();

    float aliveTime = 0;
    float hoverTime = 0;
    engine::Vec2 targetPoint;
    bool secondPhase = false;
    bool shotOnce = false;
    EnemyMoveType moveType = EnemyMoveTypeOne;
    int moveFrames = 0;
    // Children, filled by the kinds with barrage guns.
    EnemyBulletEmitter* emitterOne = nullptr;
    EnemyBulletEmitter* emitterTwo = nullptr;
    EnemyBulletEmitter* emitterThree = nullptr;
    EnemyBulletEmitter* emitterFour = nullptr;

private:
    bool spawnedOnLeft() const;
    // Steers along the tangent t of a circle (with the patterns' slight downward bias).
    void steerAlong(engine::Vec2 tangent, bool downwardBias);
    void keepHealthBarLevel();
};
