#pragma once
#include <string>

#include "battle/PlayerShootType.h"
#include "engine/scene/Node.h"

class Player;

// The craft's gun: the main gun's kind and level, the side missiles' level, the short
// side-missile boost, and the figures (damage, shot speed, rate) that follow from the
// chosen craft and its upgrade level. Volleys are fired into the player's bullet pool once
// the pools exist; until then the component keeps the gun's state for the craft and the HUD.
class PlayerShootComponent : public engine::Node {
public:
    static PlayerShootComponent* create();
    bool init() override;

    virtual Player* getplayer() { return player; }
    virtual void setplayer(Player* craft) { player = craft; }
    virtual bool getIsShoot() { return IsShoot; }
    virtual void setIsShoot(bool on) { IsShoot = on; }

    void setShootType(int kind);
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
    bool isBoostActive() const { return boostActive; }

private:
    friend struct engine::Construct;
    PlayerShootComponent() = default;
    void endTemporaryAddWeapon();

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
};
