#pragma once
#include "battle/Base.h"
#include "battle/craft/PlayerShootComponent.h"
#include "battle/craft/PlayerShootType.h"
#include "engine/core/RefPtr.h"

class PlayerMoveComponent;
class PlayerShootComponent;
class ShieldEffect;

// The craft the player steers: lives and health for the battle, damage from enemy shots
// and bodies, an explosion and a respawn with two seconds of blinking in which it cannot be
// hit, a shield, and the weapon and movement components it carries as children.
class Player : public Base {
public:
    bool init() override;
    void update(float dt) override;

    virtual ShieldEffect* getshieldEffect() { return shieldEffect; }
    virtual void setshieldEffect(ShieldEffect* effect) { shieldEffect = effect; }
    virtual engine::Sprite* getshootEffect() { return shootEffect; }
    virtual void setshootEffect(engine::Sprite* effect) { shootEffect = effect; }
    virtual PlayerMoveComponent* getmoveComponent() { return moveComponent; }
    virtual void setmoveComponent(PlayerMoveComponent* component) { moveComponent = component; }
    virtual PlayerShootComponent* getshootComponent() { return shootComponent.get(); }
    virtual void setshootComponent(PlayerShootComponent* component);
    virtual bool getisdeath() { return isdeath; }
    virtual void setisdeath(bool value) { isdeath = value; }
    virtual bool getcanEatArt() { return canEatArt; }
    virtual void setcanEatArt(bool value) { canEatArt = value; }
    virtual engine::Action* getidle_Action() { return idle_Action.get(); }
    virtual void setidle_Action(engine::Action* action) { idle_Action = action; }
    virtual engine::Action* getmove_Action() { return move_Action.get(); }
    virtual void setmove_Action(engine::Action* action) { move_Action = action; }
    virtual engine::Action* getdeath_Action() { return death_Action.get(); }
    virtual void setdeath_Action(engine::Action* action) { death_Action = action; }

    virtual void setShield(bool on);
    virtual bool getShield() { return shield; }
    virtual void playShootEffect(int kind);
    virtual void addPlayerLife();
    virtual void setPlayerLife(int lives);
    virtual void setVelocity(engine::Vec2 v) { velocity = v; }
    virtual void setTemporityAddWeapon();
    virtual void setAddWeaponLevelAdd(int n);
    virtual void setPlayerWeaponLevel(int level, int kind, int sideLevel);
    virtual void setWeaponLevelAdd(int n);
    // Starts (again) at the bottom centre: the battle's start, a lost life, a revive.
    virtual void spawn();
    virtual int GetLifeMax() { return lifeMax; }
    virtual int GetLifeCount() { return lifeCount; }
    virtual engine::Vec2 GetShootPos();
    virtual engine::Vec2 GetLeftShootPosition() { return {0, 0}; }
    virtual engine::Vec2 GetRightShootPosition() { return {0, 0}; }
    virtual int GetWeaponLevel();
    virtual int GetWeaponType();
    virtual int GetShootComponentAddWeaponLevel();
    // The square that collects pickups (zero while the craft cannot collect).
    virtual engine::Rect GetEatArtRect();
    virtual void stateDe();
    virtual void idle_fun();
    virtual void move_fun();
    virtual bool isOutsideScreenArea();
    virtual void BlinkEnd() { isdeath = false; }
    // Gives part of the weapon upgrades back as pickups when the craft is lost.
    virtual void OTArticle();

    void Death() override;
    engine::Rect GetDamageRect() override;
    bool isHittable() const override { return !isdeath; }
    void takeDamage(float amount) override;

    float gethealth() const { return health; }
    float gethealthMax() const { return healthMax; }
    int getmoving() const { return moving; }

protected:
    Player() = default;

    // However the craft is moved (its own step, an action, a plain Node* call): notes whether
    // it flies sideways and keeps it on screen, while it is on screen at all.
    engine::Vec2 constrainPosition(engine::Vec2 wanted) override;

    int lifeCount = 0;
    int lifeMax = 0;
    float health = 0;
    float healthMax = 0;
    bool shield = false;
    int moving = 2;
    ShieldEffect* shieldEffect = nullptr;                 // child
    engine::Sprite* shootEffect = nullptr;                // child
    PlayerMoveComponent* moveComponent = nullptr;         // child
    engine::RefPtr<PlayerShootComponent> shootComponent;  // child, also held here
    bool isdeath = false;
    bool canEatArt = false;
    engine::RefPtr<engine::Action> idle_Action;
    engine::RefPtr<engine::Action> move_Action;
    engine::RefPtr<engine::Action> death_Action;
};
