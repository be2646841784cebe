#pragma once
#include <string>

#include "battle/craft/PlayerShootType.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class BulletCache;
class Player;

// The craft's gun. The main gun fires on its own: a row of straight shots, a fan of pellet
// pairs or a laser segment, at a rate and shot speed set by the chosen craft's speed and a
// damage set by its attack. Side missiles leave both wings in salvos; the boost tool gives
// six a wing for one second. Every shot goes into the player's bullet pool.
class PlayerShootComponent : public engine::Node {
public:
    static PlayerShootComponent* create();
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    virtual Player* getplayer() { return player; }
    virtual void setplayer(Player* craft) { player = craft; }
    virtual bool getIsShoot() { return IsShoot; }
    virtual void setIsShoot(bool on) { IsShoot = on; }

    void setShootType(int kind);
    // Levels run 1..9: anything below is level 1, anything above level 9.
    void setBulletLevel(int level);
    void setAddWeaponLevel(int level);
    void setWeaponLevelAdd(int n) { setBulletLevel(bulletLevel + n); }
    void setAddWeaponLevelAdd(int n);
    // Six missiles a wing for one second.
    void temporaryAddAddWeapon();
    // The craft lost a life: the boost ends and the gun goes back to a plain row.
    void resetShootComponent();

    int getBulletLevel() const { return bulletLevel; }
    int getBulletType() const { return bulletType; }
    // During a boost, the level from before it: a boost is not an upgrade.
    int getAddBulletLevel() const { return boostActive ? savedAddWeaponLevel : addWeaponLevel; }
    void setbulletName(const std::string& name) { bulletName = name; }
    const std::string& getbulletName() const { return bulletName; }
    int getbulletDamage() const { return bulletDamage; }
    float getbulletSpeed() const { return bulletSpeed; }
    float getshootInterval() const { return shootInterval; }
    float getmissileInterval() const { return missileInterval; }
    int getaddWeaponLevel() const { return addWeaponLevel; }
    bool isBoostActive() const { return boostActive; }

    // The fastest the main gun may fire and the slowest its shots may fly, whatever a
    // craft's figures say: a craft fast enough to bring either formula to 0 would otherwise
    // fire every frame, or leave its shots hanging in front of it.
    static constexpr float kMinShootInterval = 0.05f;
    static constexpr float kMinBulletSpeed = 5.0f;
    // How often the side missiles' timer looks at its count.
    static constexpr float kMissileCheckInterval = 0.1f;

private:
    friend struct engine::Construct;
    PlayerShootComponent() = default;
    void endTemporaryAddWeapon();

    void startSpawnNormalBullet(engine::Vec2 from);
    void startSpawnPelletBullet(engine::Vec2 from);
    void startSpawnLaserBullet(engine::Vec2 from);
    void targetShoot(float dt);
    void targetBulletshoot(engine::Vec2 from, float side);
    BulletCache* pool() const;

    int bulletLevel = 2;
    int bulletCount = 7;
    int bulletDamage = 5;
    int addWeaponLevel = 0;
    float bulletSpeed = 10.0f;
    float shootTimer = 0;
    float shootInterval = 0;
    float missileTimer = 0;
    float missileInterval = 0;
    int savedAddWeaponLevel = 0;
    int bulletType = ShootNormal;
    bool boostActive = false;
    std::string bulletName;
    Player* player = nullptr;  // the craft, its parent
    bool IsShoot = false;
    // Frame time gathered since the missile timer last ran: what it counts, so that its
    // count follows the frames as they came rather than its nominal interval.
    float sinceTargetShoot = 0;
};
