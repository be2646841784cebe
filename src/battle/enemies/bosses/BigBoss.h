#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "battle/enemies/Enemy.h"

class EnemyBulletEmitter;
class Player;

namespace engine {
class FiniteTimeAction;
}

// What the five bosses share: the entrance from the top edge down to three fifths of the
// screen, a slow wander between five goals, the timer that runs the next step of the boss's
// fixed attack cycle, a health bar, a red flash on hits, the long explosion and the report
// of its death to the battle, which ends the level. A boss has no phases: its cycle repeats
// unchanged until it is destroyed. Each boss brings its body (its art, its life, its hit
// rectangles and what its contact costs), its guns and its cycle.

class BigBoss : public Enemy {
public:
    // A boss's life for the player's progress: base + 4 base per series, whole. The chosen
    // level does not count.
    static int getTheHealth(int base);

    // The boss's body as it describes it: the first frame shown, its life and its first
    // shot 2 s after it enters.
    bool init() override;
    // Wanders (unless held still), touches the craft and runs the attack step that is due.
    void update(float dt) override;
    // Drops its medals, hides, stops everything it runs and leaves the pool 2 s later.
    void Death() override;
    // The hit, the bar, and either the report of its death or a red flash.
    void takeDamage(float amount) override;
    using Enemy::SpawnAt;
    // Enters on the top edge: boss music, guns, the idle loop and the per-frame step.
    void SpawnAt(engine::Vec2 point) override;
    void shoot() override {}
    void setCanMove(bool value) override { canMove = value; }
    // Every frame the craft's damage square overlaps the hit area costs it the boss's
    // contact damage, without a spark.
    void checkCollisionWithPlayer() override;
    // The explosion (15 frames, 2.25 s), then Death.
    bool runDeathAction() override;
    // Whether any hit rectangle holds the point / meets the rectangle, edges included.
    bool checkCollisionWithPoint(engine::Vec2 point) override;
    bool checkCollisionWithRect(engine::Rect rect) override;

    // Draws the next wander goal and returns the unit vector toward it.
    virtual engine::Vec2 GetNextMoveToVeloc();
    // The boss's guns and gun parts, made once, when it first enters.
    virtual void loadEmitter() {}
    // The end of the red flash: the next hit may flash again.
    virtual void TintEnd();
    // The two-frame loop of the body.
    virtual void runIdleAction();

    engine::Vec2 gettargetPoint() const { return targetPoint; }
    int getpatternStep() const { return patternStep; }
    bool getflashReady() const { return flashReady; }

    // The whole hit area at the boss's current position.
    struct HitArea {
        std::array<engine::Rect, 3> rects;
        size_t count = 0;
    };
    HitArea hitArea() const;
    // The first and the second rectangle of the hit area, at the boss's position.
    engine::Rect getRectOne() const { return hitRect(0); }
    engine::Rect getRectTwo() const { return hitRect(1); }
    // What a frame of contact costs the craft.
    float contactDamage() const { return body_.contactDamage; }

    static constexpr int kPoints = 500;
    static constexpr float kWanderSpeed = 0.4f;  // points per frame (regular enemies fly 3)
    static constexpr float kFirstShootInterval = 2.0f;
    static constexpr int kWanderGoals = 5;

protected:
    // What tells one boss's body from another's.
    struct Body {
        const char* framePrefix;  // its two frames are "<prefix>1.png" and "<prefix>2.png"
        int lifeBase;             // as in getTheHealth
        HitArea shape;            // the hit rectangles, their origins from the boss's position
        float contactDamage = 1.0f;
    };
    explicit BigBoss(const Body& body) : body_(body) {}

    // Rectangle `index` of the hit area at the boss's position.
    engine::Rect hitRect(size_t index) const;

    // One step of a cycle: up to two pattern members, run in order; whether the boss stands
    // still for it (until a channel stream or forward fan of the step lets it go); and the
    // wait before the next step.
    template <typename Boss>
    struct AttackStep {
        void (Boss::*first)();
        void (Boss::*second)();
        bool stop;
        float interval;
    };
    // Runs step `patternStep` of the cycle and moves on, back to 0 after the last.
    template <typename Boss, size_t N>
    void runAttackStep(const std::array<AttackStep<Boss>, N>& cycle) {
        const AttackStep<Boss>& step = cycle[static_cast<size_t>(patternStep) % N];
        auto* boss = static_cast<Boss*>(this);
        if (step.stop) canMove = false;
        if (step.first) (boss->*step.first)();
        if (step.second) (boss->*step.second)();
        shootInterval = step.interval;
        patternStep = static_cast<int>((static_cast<size_t>(patternStep) + 1) % N);
    }

    // A gun at the centre of the first body frame, where every boss's offsets start.
    template <typename Emitter>
    Emitter* mountEmitter(int shootCountMax = 0, int times = 0) {
        Emitter* emitter = Emitter::create();
        if (!emitter) return nullptr;
        if (shootCountMax > 0) emitter->setshootCountMax(shootCountMax);
        if (times > 0) emitter->settimes(times);
        emitter->setPosition(bodyCentre());
        addChild(emitter);
        return emitter;
    }
    engine::Vec2 bodyCentre() const { return bodyCentre_; }
    // The battle's craft, when there is one.
    static Player* player();
    // Starts a gun's pattern at `offset` from the boss (a gun that could not be made is silent).
    static void fire(EnemyBulletEmitter* gun, engine::Vec2 offset, Player* target);
    // A spread carrier falling from `from` at 1 point per frame, through the enemies' pool.
    static void launchSpreadCarrier(engine::Vec2 from);
    // A red flash and back, 0.16 s.
    static engine::FiniteTimeAction* redFlash();

    engine::Vec2 targetPoint;
    int patternStep = 0;
    bool flashReady = true;

private:
    // Whether a rectangle of the hit area meets `rect`, edges included.
    bool hitAreaMeets(engine::Rect rect) const;

    Body body_;
    engine::Vec2 bodyCentre_;
    bool emittersLoaded_ = false;
};
