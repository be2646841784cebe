#pragma once
#include <string>

#include "battle/Base.h"
#include "battle/enemies/EnemyMoveType.h"

class BaseProgress;

// What every hostile craft shares, the regular kinds and the bosses alike: life and score,
// the pickups it leaves, the spawn calls of the level script, the hit tests the player's
// shots use and the contact test against the craft. A destroyed enemy stays in the enemy
// pool, marked dead, until the kind removes it; everything that looks for enemies skips it.
// The kinds (regular enemies and bosses) end alike: an explosion, then hidden and still,
// then out of the pool 2 s later.
//
// A kind that overrides one SpawnAt brings the other in with `using Enemy::SpawnAt;`.
class Enemy : public Base {
public:
    // A plain enemy with no picture and an empty step: what the kinds build on, and the
    // simplest thing a test can put in the pool (give it a content size to be hit).
    static Enemy* create();

    bool init() override;
    void update(float dt) override;
    // Drops the pickups where the enemy is and silences its emitters.
    void Death() override;
    // The sprite's bounding box; an empty rectangle once destroyed.
    engine::Rect GetDamageRect() override;
    // The bounding box, worked out without the full transform while the enemy is not turned.
    engine::Rect unturnedBoundingBox() const;
    bool isHittable() const override { return !death; }
    // Loses `amount` of life; at 0 or below the enemy is destroyed once and its score and
    // kill go to the battle. Damage to a destroyed enemy is ignored.
    void takeDamage(float amount) override;

    // Bosses: placed, shown and alive.
    virtual void SpawnAt(engine::Vec2 point);
    // The pickups of a destroyed enemy, handed to the battle's pickup pool at `point`.
    virtual void SpawnArtAt(engine::Vec2 point);
    // Regular enemies: each kind overrides it and calls this first (it keeps `elite`).
    virtual void SpawnAt(engine::Vec2 point, EnemyMoveType moveType, int dropKind, float shootInterval,
                         bool elite);
    virtual bool getDeath() { return death; }
    virtual void shoot();
    virtual void setCanMove(bool value) { canMove = value; }
    // The contact test against the craft: a 6-point square around the enemy's centre costs
    // the craft 5 health every frame it touches the craft's damage square.
    virtual void checkCollisionWithPlayer();
    // True when the kind started a death animation that calls Death itself when it ends.
    virtual bool runDeathAction();
    // Whether the damage rectangle holds the point, edges included; never once destroyed.
    virtual bool checkCollisionWithPoint(engine::Vec2 point);
    virtual bool checkCollisionWithRect(engine::Rect rect);
    // The kind's end is 2 s past: it leaves the enemy pool.
    virtual void removeFromParentxx(float dt);

    int getpoints() const { return points; }
    void setpoints(int value) { points = value; }
    int getdropKind() const { return dropKind; }
    void setdropKind(int value) { dropKind = value; }
    float getlife() const { return life; }
    void setlife(float value) { life = value; }
    float getmaxLife() const { return maxLife; }
    void setmaxLife(float value) { maxLife = value; }
    float getshootTimer() const { return shootTimer; }
    void setshootTimer(float value) { shootTimer = value; }
    float getshootInterval() const { return shootInterval; }
    void setshootInterval(float value) { shootInterval = value; }
    engine::Vec2 getspawnPoint() const { return spawnPoint; }
    bool getcanMove() const { return canMove; }
    bool getelite() const { return elite; }
    void setelite(bool value) { elite = value; }
    // life / maxLife for a health bar, held to [0, 1]: an enemy with no maximum shows empty.
    float lifeFraction() const;
    // The health bar of a kind that shows one; null for a plain enemy.
    BaseProgress* gethealthBar() const { return healthBar; }
    static constexpr int kHealthBarTag = 100;

protected:
    friend struct engine::Construct;
    Enemy() = default;

    // What the enemy carries stops firing the moment it is destroyed or leaves: its bullet
    // emitters are children that fire from their own timers, so every child's timers and
    // actions are stopped (a hidden wreck must not go on shooting). Kinds that carry a
    // child which must keep running at death override this.
    virtual void stopEmitters();
    // The one place drops leave the enemy: `count` pickups of `kind` at `point`, through
    // the battle's pickup pool.
    virtual void dropArticles(engine::Vec2 point, int kind, int count);
    // A kind's explosion: frames 1..`frames` of "<prefix><n>.png", `frameTime` each, in the
    // art's own colours (a flash or an elite's blink may be caught half-way), then Death.
    void explodeThenDie(int frames, float frameTime, const std::string& prefix);
    // A kind's end, after its explosion or on leaving the screen: hidden, marked dead, every
    // timer of its own stopped (its step and whatever else it scheduled: a wreck does
    // nothing), and out of the pool 2 s later.
    void hideAndLeavePool();
    // The kinds' health bar, set up as each kind's set-up makes it: full, `scaleY` high, a
    // child under kHealthBarTag. False when it cannot be made.
    bool addHealthBar(float scaleY);

    int points = 1;
    int dropKind = 3;
    float life = 1;
    float maxLife = 1;
    float shootTimer = 1;
    float shootInterval = 1;
    engine::Vec2 spawnPoint;
    bool death = false;
    bool canMove = true;
    bool elite = false;
    BaseProgress* healthBar = nullptr;  // child, once added
};
