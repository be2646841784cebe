#include <gtest/gtest.h>

#include <vector>

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/BulletCache.h"
#include "battle/craft/ChosenCraft.h"
#include "battle/craft/Player.h"
#include "battle/craft/PlayerShootComponent.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/EnemyCache.h"
#include "data/QoUserAppInfo.h"
#include "data/RoleConfigObject.h"
#include "data/RoleObject.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

// A battle on the stage with the fixture craft (MaxSpeed 6, Speed 60, MaxAttack 30,
// Attack 40: a speed factor of 0.036 and an attack factor of 0.12), unless a test sets the
// craft's figures first.
class Weapons : public GameTest {
protected:
    PlayingScene* start() {
        QoUserAppInfo::ShareUserAppInfo()->life = 3;
        PlayingScene* battle = PlayingScene::SharedPlayingScene();
        battle->startGameWithLevel(0);
        h().run(battle);
        h().step();
        return battle;
    }
    // Speed factor x = MaxSpeed / 100 * Speed / 100.
    static void setSpeedFactor(int maxSpeed, int speed) {
        chosen_craft::role()->setMaxSpeed(maxSpeed);
        chosen_craft::config()->setSpeed(speed);
    }
    Player& craft() { return *PlayingScene::current()->getPlayer(); }
    PlayerShootComponent& gun() { return *craft().getshootComponent(); }
    BulletCache& shots() { return *PlayingScene::current()->getPlayerBulletCache(); }

    // The next volley of the main gun, as it leaves the gun (before its first move).
    std::vector<Bullet*> nextVolley() {
        shots().cleanUpAllBullet();
        EXPECT_TRUE(h().stepUntil([&] { return shots().getBulletCount() > 0; }, 120));
        return shots().getBullets();
    }
    // Frames from one main volley to the next.
    int framesBetweenVolleys() {
        nextVolley();
        shots().cleanUpAllBullet();
        int frames = 0;
        while (shots().getBulletCount() == 0 && frames < 200) {
            h().step();
            ++frames;
        }
        return frames;
    }
};

struct Shot {
    float dx, dy;  // from the gun (the craft's GetShootPos)
    float vx, vy;
};

struct VolleyCase {
    int kind;
    int level;
    size_t shots;
    Shot first, middle, last;  // middle: the shot at index shots / 2
};

void PrintTo(const VolleyCase& c, std::ostream* os) {
    *os << "kind " << c.kind << " level " << c.level;
}

class Volley : public Weapons, public testing::WithParamInterface<VolleyCase> {};

// With a speed factor of 1 the shots fly at 10 points per frame.
TEST_P(Volley, LeavesTheGunInItsShape) {
    const VolleyCase& c = GetParam();
    setSpeedFactor(100, 100);
    start();
    craft().setPlayerWeaponLevel(c.level, c.kind, 0);
    std::vector<Bullet*> volley = nextVolley();
    ASSERT_EQ(volley.size(), c.shots);
    const Vec2 gun = craft().GetShootPos();
    auto expectShot = [&](const Bullet* bullet, const Shot& shot, const char* which) {
        SCOPED_TRACE(which);
        EXPECT_NEAR(bullet->getPositionX() - gun.x, shot.dx, 1e-3);
        EXPECT_NEAR(bullet->getPositionY() - gun.y, shot.dy, 1e-3);
        EXPECT_NEAR(bullet->getvelocity().x, shot.vx, 1e-3);
        EXPECT_NEAR(bullet->getvelocity().y, shot.vy, 1e-3);
        EXPECT_TRUE(bullet->getisPlayerBullet());
    };
    expectShot(volley.front(), c.first, "first");
    expectShot(volley[c.shots / 2], c.middle, "middle");
    expectShot(volley.back(), c.last, "last");
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndLevels, Volley,
    testing::Values(
        // A row 8 points apart, arched: y = -8n - 2L + 4 sqrt(16 (n-1)^2 - 16 d^2).
        VolleyCase{ShootNormal, 1, 1, {0, -10, 0, 10}, {0, -10, 0, 10}, {0, -10, 0, 10}},
        // An even row is as even an arch: d runs over halves.
        VolleyCase{ShootNormal, 2, 2, {-4, -6.1436f, 0, 10}, {4, -6.1436f, 0, 10}, {4, -6.1436f, 0, 10}},
        VolleyCase{ShootNormal, 5, 5, {-16, 5.4256f, 0, 10}, {0, 14, 0, 10}, {16, 5.4256f, 0, 10}},
        VolleyCase{ShootNormal, 9, 9, {-32, 20.8513f, 0, 10}, {0, 38, 0, 10}, {32, 20.8513f, 0, 10}},
        // Pairs 4.2 apart, fanned: velocity (d, 2v) scaled to v.
        VolleyCase{ShootPellet, 1, 2, {-3.8f, -11, 0, 10}, {0.4f, -11, 0, 10}, {0.4f, -11, 0, 10}},
        VolleyCase{ShootPellet,
                   5,
                   10,
                   {-19.8f, 0.4256f, -0.995f, 9.9504f},
                   {1.2f, 9, 0, 10},
                   {18, 0.4256f, 0.995f, 9.9504f}},
        VolleyCase{ShootPellet,
                   9,
                   18,
                   {-35.8f, 11.8513f, -1.9612f, 9.8058f},
                   {2, 29, 0, 10},
                   {35.6f, 11.8513f, 1.9612f, 9.8058f}},
        // One segment 25 points above the gun, whatever the level.
        VolleyCase{ShootLaser, 1, 1, {0, 25, 0, 10}, {0, 25, 0, 10}, {0, 25, 0, 10}},
        VolleyCase{ShootLaser, 5, 1, {0, 25, 0, 10}, {0, 25, 0, 10}, {0, 25, 0, 10}},
        VolleyCase{ShootLaser, 9, 1, {0, 25, 0, 10}, {0, 25, 0, 10}, {0, 25, 0, 10}}));

struct RateCase {
    int maxSpeed, speed;  // x = maxSpeed / 100 * speed / 100
    float interval;
    float shotSpeed;
    int framesApart;  // 1/60 s frames summed in single precision until they pass the interval
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "MaxSpeed " << c.maxSpeed << " Speed " << c.speed;
}

class MainGunRate : public Weapons, public testing::WithParamInterface<RateCase> {};

// The interval is 0.2 - x * 0.1 with 0.1 a float constant, and the timer must pass it, not
// reach it: at x = 1 the interval is exactly 0.1f, which six frames reach but do not pass.
TEST_P(MainGunRate, FollowsTheCraftsSpeedInSinglePrecision) {
    const RateCase& c = GetParam();
    setSpeedFactor(c.maxSpeed, c.speed);
    start();
    craft().setPlayerWeaponLevel(1, ShootNormal, 0);
    EXPECT_FLOAT_EQ(gun().getshootInterval(), c.interval);
    EXPECT_FLOAT_EQ(gun().getbulletSpeed(), c.shotSpeed);
    EXPECT_EQ(framesBetweenVolleys(), c.framesApart);
}

INSTANTIATE_TEST_SUITE_P(SpeedFactors, MainGunRate,
                         testing::Values(RateCase{100, 100, 0.1f, 10, 7}, RateCase{0, 100, 0.2f, 20, 13},
                                         RateCase{6, 60, 0.1964f, 19.64f, 12},
                                         // x = 2 brings both formulas to 0: the floors hold.
                                         RateCase{200, 100, PlayerShootComponent::kMinShootInterval,
                                                  PlayerShootComponent::kMinBulletSpeed, 3}));

TEST_F(Weapons, LevelsStayWithinOneToNineAndTheLaserNeverDividesByZero) {
    start();
    craft().setPlayerWeaponLevel(7, ShootPellet, 0);
    gun().setWeaponLevelAdd(4);  // a pickup of the kind in use
    EXPECT_EQ(gun().getBulletLevel(), 9);
    craft().setPlayerWeaponLevel(0, ShootLaser, 0);
    EXPECT_EQ(gun().getBulletLevel(), 1);
    EXPECT_FLOAT_EQ(gun().getshootInterval(), 0.14f);  // 9 div 1 hundredths + 0.05
    gun().setBulletLevel(-3);
    EXPECT_EQ(gun().getBulletLevel(), 1);
    gun().setBulletLevel(5);
    EXPECT_FLOAT_EQ(gun().getshootInterval(), 0.06f);
    EXPECT_EQ(nextVolley().size(), 1u);
}

TEST_F(Weapons, AWeaponTheCraftHasNoGunForFliesWithTheStraightGun) {
    chosen_craft::config()->setAttackType(99);
    start();
    EXPECT_EQ(gun().getBulletType(), ShootNormal);
    EXPECT_FALSE(nextVolley().empty()) << "the craft fires";
    craft().spawn();  // every life starts on the craft's own weapon again
    EXPECT_EQ(gun().getBulletType(), ShootNormal);
    EXPECT_FALSE(nextVolley().empty());
}

TEST_F(Weapons, DamageComesFromTheCraftsAttackAndDoublesForTheLaser) {
    chosen_craft::role()->setMaxAttack(100);
    chosen_craft::config()->setAttack(37);  // y = 0.37
    start();
    craft().setPlayerWeaponLevel(3, ShootNormal, 0);
    EXPECT_EQ(gun().getbulletDamage(), 3);
    EXPECT_FLOAT_EQ(nextVolley().front()->getdamage(), 3);
    gun().setShootType(ShootPellet);  // keeps the level and the damage, doubles the shots
    EXPECT_EQ(gun().getBulletLevel(), 3);
    EXPECT_EQ(gun().getbulletDamage(), 3);
    EXPECT_EQ(nextVolley().size(), 6u);
    gun().setShootType(ShootLaser);
    EXPECT_EQ(gun().getbulletDamage(), 7);  // 0.37 * 20, truncated
    EXPECT_FLOAT_EQ(gun().getshootInterval(), 0.08f);
}

// The side missiles of one salvo, split by wing.
struct Salvo {
    std::vector<Bullet*> left, right;
};

class SideMissiles : public Weapons {
protected:
    // The next salvo, as it leaves the wings. The main gun's shots fly up; missiles leave
    // sideways or down, which tells them apart.
    Salvo nextSalvo() {
        Salvo salvo;
        auto missiles = [&] {
            std::vector<Bullet*> found;
            for (Bullet* bullet : shots().getBullets())
                if (bullet->getvelocity().y <= 0) found.push_back(bullet);
            return found;
        };
        shots().cleanUpAllBullet();
        if (!h().stepUntil([&] { return !missiles().empty(); }, 200)) return salvo;
        for (Bullet* missile : missiles())
            (missile->getvelocity().x < 0 ? salvo.left : salvo.right).push_back(missile);
        return salvo;
    }
};

TEST_F(SideMissiles, ASalvoLeavesBothWingsSidewaysThenDown) {
    start();
    craft().setPlayerWeaponLevel(1, ShootNormal, 3);
    Salvo salvo = nextSalvo();
    ASSERT_EQ(salvo.left.size(), 3u);
    ASSERT_EQ(salvo.right.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Bullet* left = salvo.left[static_cast<size_t>(i)];
        const Bullet* right = salvo.right[static_cast<size_t>(i)];
        EXPECT_EQ(left->getvelocity(), (Vec2{-(i + 1.f), -static_cast<float>(i)}));
        EXPECT_EQ(right->getvelocity(), (Vec2{i + 1.f, -static_cast<float>(i)}));
        EXPECT_EQ(left->getPosition(), craft().GetLeftShootPosition());
        EXPECT_EQ(right->getPosition(), craft().GetRightShootPosition());
        EXPECT_FLOAT_EQ(left->getdamage(), 2);
    }
}

TEST_F(SideMissiles, NoneAtLevelZeroAndAtMostThreeAWing) {
    start();
    craft().setPlayerWeaponLevel(1, ShootNormal, 0);
    EXPECT_TRUE(nextSalvo().left.empty());
    gun().setAddWeaponLevelAdd(5);
    EXPECT_EQ(gun().getaddWeaponLevel(), 3);
    EXPECT_EQ(nextSalvo().right.size(), 3u);
}

TEST_F(SideMissiles, TheBoostGivesSixAWingForOneSecondThenSalvosEveryPointEight) {
    start();
    craft().setPlayerWeaponLevel(1, ShootNormal, 2);
    h().step(2);
    PlayingScene::current()->shootAddWeapon();
    EXPECT_TRUE(gun().isBoostActive());
    EXPECT_EQ(gun().getAddBulletLevel(), 2);  // not counted as an upgrade
    EXPECT_FLOAT_EQ(gun().getmissileInterval(), 0.2f);
    int playedBefore = timesPlayed("pet_bullet_fire");
    Salvo boosted = nextSalvo();
    EXPECT_EQ(boosted.left.size(), 6u);
    EXPECT_EQ(boosted.right.size(), 6u);
    EXPECT_GT(timesPlayed("pet_bullet_fire"), playedBefore);

    h().stepSeconds(1.0);
    EXPECT_FALSE(gun().isBoostActive());
    EXPECT_EQ(gun().getaddWeaponLevel(), 2);
    EXPECT_FLOAT_EQ(gun().getmissileInterval(), 0.8f);
    EXPECT_EQ(nextSalvo().left.size(), 2u);
}

TEST_F(Weapons, LosingALifeEndsTheBoostAndGoesBackToAPlainRow) {
    start();
    h().stepSeconds(2.0);  // past the blink
    craft().setPlayerWeaponLevel(6, ShootLaser, 2);
    gun().temporaryAddAddWeapon();
    craft().takeDamage(100);
    EXPECT_FALSE(gun().isBoostActive());
    EXPECT_FALSE(gun().getIsShoot());
    EXPECT_EQ(gun().getBulletType(), ShootNormal);
    EXPECT_EQ(gun().getaddWeaponLevel(), chosen_craft::config()->getAddAttackLevel());
    h().stepSeconds(1.0);  // the cancelled boost end does not bring level 2 back
    EXPECT_EQ(gun().getaddWeaponLevel(), chosen_craft::config()->getAddAttackLevel());
}

TEST_F(Weapons, EveryVolleySoundsAndNothingLeavesTheGunWhileThePoolIsClosedOrTheCraftIsDown) {
    start();
    int sounded = timesPlayed("ef_shoot");
    nextVolley();
    EXPECT_EQ(timesPlayed("ef_shoot"), sounded + 1);

    shots().setcanShoot(false);
    shots().cleanUpAllBullet();
    sounded = timesPlayed("ef_shoot");
    h().stepSeconds(0.5);
    EXPECT_EQ(shots().getBulletCount(), 0u);
    EXPECT_EQ(timesPlayed("ef_shoot"), sounded);
    shots().setcanShoot(true);
    gun().setIsShoot(false);
    h().stepSeconds(0.5);
    EXPECT_EQ(shots().getBulletCount(), 0u);
}

// An enemy of 3 life worth 30 points, 40 points square, straight above the craft.
Enemy* enemyAbove(Vec2 craft, float height) {
    Enemy* enemy = Enemy::create();
    enemy->setContentSize({40, 40});
    enemy->setlife(3);
    enemy->setmaxLife(3);
    enemy->setpoints(30);
    PlayingScene::current()->getEnemyCache()->spawnEnemy(enemy, {craft.x, craft.y + height});
    return enemy;
}

TEST_F(Weapons, VolleysDestroyEnemiesForTheirScoreAndKill) {
    PlayingScene* battle = start();
    craft().setPlayerWeaponLevel(1, ShootNormal, 0);  // 1 damage a shot at this craft's attack
    Enemy* first = enemyAbove(craft().getPosition(), 200);
    Enemy* second = enemyAbove(craft().getPosition(), 300);
    RefPtr<Enemy> keepFirst(first), keepSecond(second);
    ASSERT_TRUE(h().stepUntil([&] { return first->getDeath(); }, 240));
    EXPECT_FALSE(second->getDeath());  // the nearer one took every shot
    EXPECT_EQ(battle->getPlayerPoint(), 30);
    EXPECT_EQ(battle->getdamagedEnemyCount(), 1);
    ASSERT_TRUE(h().stepUntil([&] { return second->getDeath(); }, 240));
    EXPECT_EQ(battle->getPlayerPoint(), 60);
    EXPECT_EQ(battle->getdamagedEnemyCount(), 2);
}

}  // namespace
