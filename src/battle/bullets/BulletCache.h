#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"

class Bullet;

// A bullet pool: the battle has one for the enemies' shots and one for the player's. Every
// shot is a new bullet handed over by the shooter; what the pool adds is the gate that is
// closed between levels, one sprite batch per frame name (all on the page of the default
// bullet frame), four ready-made enemy shots and a wipe of all its bullets. While the
// profile's "bullet outline" switch is on as the pool is made (a battle begins), every enemy
// shot it fires gets a dark halo, stretched to the shot's size, which the pool draws under all
// of its bullets so the shot reads over any backdrop; the halo is only drawn, it changes
// nothing of the flight or the hits.
class BulletCache : public engine::Node {
public:
    static BulletCache* create();
    bool init() override;

    virtual bool getcanShoot() { return canShoot; }
    virtual void setcanShoot(bool open) { canShoot = open; }
    // The one way to fire: while the gate is closed the bullet is dropped (the autorelease
    // pool frees it); otherwise it joins the batch of `frameName` and is armed with the
    // damage cut to a whole number toward zero (2.9 deals 2, 0.5 deals 0).
    virtual void shootBulletAt(engine::Vec2 start, engine::Vec2 velocity, const std::string& frameName,
                               bool isPlayerBullet, Bullet* bullet, float damage);
    virtual void shootNuke();
    // Removes every bullet of this pool at once; the batches stay for later shots.
    virtual void cleanUpAllBullet();
    virtual void shootAddWeapon();
    // The ready-made enemy shots, damage 1 each, nothing while the gate is closed.
    // Straight down at 2.5 points per frame.
    virtual void ShootOneBulletDown(engine::Vec2 start, const std::string& frameName);
    // At the craft at 2.5 from above it, else straight down at 2.5.
    virtual void ShootOneBullet(engine::Vec2 start, const std::string& frameName);
    // One missile (`frameName` is its animation prefix) straight down at 3.75.
    virtual void ShootThreeBullet(engine::Vec2 start, const std::string& frameName);
    // At the craft at 7.5 from above it, else straight down at 2.5.
    virtual void ShootOneBulletAndRotateTo(engine::Vec2 start, const std::string& frameName);

    // The batch drawing a frame name, or null before the first shot of that name.
    engine::SpriteBatch* getBatchNode(const std::string& frameName) const;
    size_t getBatchNodeCount() const { return batchNodes.size(); }
    // The pool's bullets on the stage, batch by batch.
    std::vector<Bullet*> getBullets() const;
    // Each of them, in the same order, without a list made for them.
    void forEachBullet(const std::function<void(Bullet*)>& visit) const;
    size_t getBulletCount() const;
    // Enemy shots fired from now on carry the halo (the pool reads the profile's switch when
    // it is made; a pool outside any game carries none).
    void setHaloUnderEnemyShots(bool on) { haloUnderEnemyShots = on; }
    bool getHaloUnderEnemyShots() const { return haloUnderEnemyShots; }

    // The halo's frame, on the bullet page.
    static constexpr const char* kHaloFrame = "bullet_halo.png";
    // The halo drawn under a shot of this pool, or null.
    engine::Sprite* getHalo(const Bullet* bullet) const;

    // Before drawing, each halo is put under its shot, and those of ended shots go.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
               float parentOpacity) override;

protected:
    friend struct engine::Construct;
    BulletCache() = default;

private:
    // A shot from above the craft flies at it; any other goes straight down.
    engine::Vec2 aimedVelocity(engine::Vec2 start, float speed) const;
    // The halos are one batch under every bullet batch, so that no shot's halo darkens a
    // neighbouring shot drawn before it.
    struct Halo {
        engine::RefPtr<Bullet> shot;
        engine::RefPtr<engine::Sprite> sprite;
    };
    // Puts the dark halo under a shot, a margin larger than its frame.
    void addHalo(Bullet& bullet);
    // Moves each halo to its shot and lets go of those whose shot has ended.
    void followShotsWithHalos();
    static void followShot(Halo& halo);
    engine::RefPtr<engine::SpriteBatch> haloBatch;
    std::vector<Halo> halos;
    size_t halosAtLastSweep = 0;

    std::map<std::string, engine::RefPtr<engine::SpriteBatch>, std::less<>> batchNodes;
    bool canShoot = false;
    bool haloUnderEnemyShots = false;
};
