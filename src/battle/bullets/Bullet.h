#pragma once
#include <string>

#include "battle/Base.h"

// A shot, the player's or an enemy's. Once fired through a bullet pool it moves by its
// vector every frame (whatever the frame time), ends the moment its centre leaves the
// screen, and tests one side: a player's shot the enemies, an enemy's shot the craft. It
// spends its one hit on the first thing it touches and then ends; from the moment it ends
// nothing more of its step runs.
class Bullet : public Base {
public:
    static Bullet* create();
    bool init() override;
    // Move, leave the screen, test for a hit; nothing while its hit is spent or once ended.
    void update(float dt) override;

    // Removes the bullet from its batch (and so releases it).
    void Death() override;
    // The end after a hit: a player's shot stands for its 0.04 s hit animation, an enemy's
    // shot goes at once. The amount is not used.
    void takeDamage(float amount) override;

    // Turns the art (which points up) along a direction; a zero vector keeps the last turn.
    virtual void RotateToDegree(engine::Vec2 direction);
    virtual void Move();
    virtual void checkCollisionWithPlayer();
    virtual void checkCollisionWithEnemys();
    // Arms and launches the bullet: called by a pool's shootBulletAt, which has put it in
    // the batch of `frameName` and made the damage a whole number. An empty name keeps the
    // frame the bullet shows.
    virtual void shootBulletAt(engine::Vec2 start, engine::Vec2 velocity, const std::string& frameName,
                               bool isPlayerBullet, int damage);

    float getdamage() const { return damage; }
    bool getisPlayerBullet() const { return isPlayerBullet; }
    int gethitsLeft() const { return hitsLeft; }
    // True once the bullet has ended (Death ran): a subclass's step stops when it sees it.
    bool hasEnded() const { return ended; }

    // The frame a bullet shows before it is armed; every bullet frame shares its page.
    static constexpr const char* kDefaultFrame = "dl_pe_a_041_1.png";

protected:
    friend struct engine::Construct;
    Bullet() = default;

    float damage = 1;
    bool isPlayerBullet = false;
    int hitsLeft = 1;
    bool ended = false;
};
