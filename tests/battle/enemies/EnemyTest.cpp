/*
 * Tests how an enemy takes damage, dies, drops pickups and touches the craft, and how the enemy
 * pool spawns, wipes and picks targets. Each test starts a battle first, then places enemies and
 * drives them by direct calls or by stepping frames. Small Enemy subclasses record drops or report
 * a boss's death, so that what happens inside takeDamage and Death can be checked from outside.
 * Score and kill checks compare against figures read beforehand, because the battle keeps both as
 * running totals. The level-end tests depend on frame order: a death only asks for the end, which
 * takes effect on a later step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "battle/DamageEffect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Create.h"
#include "engine/core/Random.h"
#include "tests/battle/bullets/CombatStage.h"

using namespace engine;

namespace {

// The defaulted comparison lets a whole list of drops be checked with one EXPECT_EQ, order
// included.
struct Drop {
    int kind;
    int count;
    bool operator==(const Drop&) const = default;
};

// An enemy whose pickups are kept where the test can read them, at the one place drops
// leave an enemy for the pickup pool.
class DroppingEnemy : public Enemy {
public:
    static DroppingEnemy* create() { return engine::create<DroppingEnemy>(); }
    std::vector<Drop> drops;
    std::vector<Vec2> dropPoints;

protected:
    friend struct engine::Construct;
    // Records the drop without passing it on to Enemy, so no pickup comes from this call. Both
    // lists grow together: dropPoints[i] belongs to drops[i].
    void dropArticles(Vec2 point, int kind, int count) override {
        drops.push_back({kind, count});
        dropPoints.push_back(point);
    }
};

// A boss as the level end meets it: its death asks for the level's end and for the wipe
// again (from inside the wipe), and takes an escort off the stage with it.
class WipingBoss : public Enemy {
public:
    static WipingBoss* create() { return engine::create<WipingBoss>(); }
    Enemy* escort = nullptr;
    int deaths = 0;

    // Enemy::Death() has to come first, so that the boss already counts as dead when the nested
    // wipe starts. The escort is detached last, while the outer wipe may still be walking the
    // pool, which makes that walk cope with a child that vanishes ahead of it. A null escort means
    // there is none to remove.
    void Death() override {
        Enemy::Death();
        ++deaths;
        PlayingScene* battle = PlayingScene::current();
        battle->getEnemyCache()->clearnAllEnemy();
        battle->currentLevelOver();
        if (escort) escort->removeFromParent();
    }

protected:
    friend struct engine::Construct;
};

// Adds nothing to CombatStage; it names the suite and is the common base of the parameterised
// fixtures below.
class Enemies : public CombatStage {};

// ---- damage and death ----

struct KillCase {
    float life;
    // Dealt in this order, including any hits left over after the one that destroys the enemy.
    std::vector<float> hits;
    bool destroyed;
};

// GoogleTest finds PrintTo by argument lookup and uses it to describe the case in a failure
// message.
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << "life " << c.life << ", hits";
    for (float hit : c.hits)
        *os << ' ' << hit;
}

class Kill : public Enemies, public testing::WithParamInterface<KillCase> {};

TEST_P(Kill, AnEnemyIsDestroyedOnceAtZeroLifeWithItsScoreAndOneKill) {
    startBattle();
    Enemy* enemy = addEnemy({160, 400}, GetParam().life, 30);
    enemy->setvelocity({0, -10});
    int points = battle().getPlayerPoint(), kills = battle().getdamagedEnemyCount();
    // The hits go on after death on purpose. With 2 life and hits of 5, 5 and 5 the first destroys
    // the enemy, and the other two must leave the totals at 30 points and one kill more.
    for (float hit : GetParam().hits)
        enemy->takeDamage(hit);
    bool gone = GetParam().destroyed;
    EXPECT_EQ(enemy->getDeath(), gone);
    EXPECT_EQ(battle().getPlayerPoint(), points + (gone ? 30 : 0));
    EXPECT_EQ(battle().getdamagedEnemyCount(), kills + (gone ? 1 : 0));
    EXPECT_FLOAT_EQ(enemy->getvelocity().y, gone ? -3 : -10);  // a wreck drifts at 0.3
    // The enemy has not moved, so a wreck must refuse the hit because of its state and not because
    // the point misses it.
    EXPECT_EQ(enemy->checkCollisionWithPoint({160, 400}), !gone);
    EXPECT_EQ(enemy->isHittable(), !gone);
}

INSTANTIATE_TEST_SUITE_P(Hits, Kill,
                         testing::Values(KillCase{2, {2}, true},        // exactly 0 destroys
                                         KillCase{2, {1.5f}, false},    // 0.5 left
                                         KillCase{2, {1.5f, 1}, true},  // the second hit ends it
                                         KillCase{2, {5, 5, 5}, true},  // later hits award nothing
                                         KillCase{100, {99.9f}, false}));

TEST_F(Enemies, ADestroyedEnemyStopsEverythingItCarries) {
    startBattle();
    // Both ways out are tried: a kill through takeDamage, and a direct Death() call with no damage
    // dealt.
    for (bool byLeaving : {false, true}) {
        Enemy* enemy = addEnemy({160, 400});
        Node* emitter = Node::create();
        int volleys = 0;
        // The timer and the rotation sit on a child node, so stopping only the enemy's own actions
        // would leave them running.
        emitter->schedule("volley", [&](float) { ++volleys; }, {.interval = 0.1f});
        emitter->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        enemy->addChild(emitter);
        enemy->runAction(RepeatForever::create(MoveBy::create(1, {0, -10})));
        h().stepSeconds(0.35);
        ASSERT_GT(volleys, 0);
        if (byLeaving)
            enemy->Death();  // what leaving the screen calls
        else
            enemy->takeDamage(100);
        // Both figures are taken right after the death. Two more seconds would add about 20
        // volleys at 0.1 s each and a half turn at 90 degrees a second, so anything still running
        // shows up clearly.
        int fired = volleys;
        float turned = emitter->getRotation();
        h().stepSeconds(2.0);
        EXPECT_EQ(volleys, fired) << (byLeaving ? "left the screen" : "destroyed");
        EXPECT_FLOAT_EQ(emitter->getRotation(), turned);
        // The enemy's own action count is checked only after a kill; for one that left, the
        // child's counter and angle are the evidence.
        if (!byLeaving) {
            EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
        }
    }
}

struct BoxCase {
    Vec2 scale;
    Vec2 anchor;
    float rotation;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << "scale " << c.scale.x << " x " << c.scale.y << ", anchor " << c.anchor.x << ", " << c.anchor.y;
    if (c.rotation != 0) *os << ", turned " << c.rotation;
}

class DamageBox : public Enemies, public testing::WithParamInterface<BoxCase> {};

// The damage rectangle is worked out without the full transform; it must still be the box.
TEST_P(DamageBox, IsTheSpritesBoundingBoxHoweverItIsScaledOrAnchored) {
    startBattle();
    Enemy* enemy = addEnemy({120, 300});
    enemy->setContentSize({56, 40});
    enemy->setScale(GetParam().scale.x, GetParam().scale.y);
    enemy->setAnchorPoint(GetParam().anchor);
    enemy->setRotation(GetParam().rotation);
    // Worked case: 56 x 40 scaled by 1.5 and -2 with anchor 0.2, 0.9 at (120, 300) is 84 wide from
    // x = 120 - 0.2 * 84 = 103.2. The negative scale flips it about the anchor, so it spans y =
    // 292 to 372. The size must stay positive and the origin must be the lowest corner.
    Rect box = enemy->getBoundingBox(), damage = enemy->GetDamageRect();
    EXPECT_NEAR(damage.origin.x, box.origin.x, 1e-4);
    EXPECT_NEAR(damage.origin.y, box.origin.y, 1e-4);
    EXPECT_NEAR(damage.size.width, box.size.width, 1e-4);
    EXPECT_NEAR(damage.size.height, box.size.height, 1e-4);
    // Uses the middle of the box, not the enemy's position; with an off-centre anchor the two
    // differ.
    EXPECT_TRUE(enemy->checkCollisionWithPoint(box.origin + Vec2{box.size.width, box.size.height} * 0.5f));
}

INSTANTIATE_TEST_SUITE_P(Transforms, DamageBox,
                         testing::Values(BoxCase{{1, 1}, {0.5f, 0.5f}, 0},
                                         BoxCase{{2, 0.5f}, {0.5f, 0.5f}, 0},
                                         BoxCase{{-1, 1}, {0.5f, 0.5f}, 0},     // flipped by scale
                                         BoxCase{{1.5f, -2}, {0.2f, 0.9f}, 0},  // off-centre anchor
                                         BoxCase{{1, 1}, {0, 0}, 0}, BoxCase{{1.2f, 1}, {0.5f, 0.5f}, 30}));

// ---- drops ----

struct DropCase {
    // Medals (kind 3) number points / 10 in whole numbers, doubled for an elite. Another kind
    // comes first as a single pickup that an elite does not double: 20 points, kind 2, elite gives
    // one of kind 2, then 2 * 2 = 4 medals. A medal count of 0 leaves no entry at all.
    int points;
    int dropKind;
    bool elite;
    std::vector<Drop> drops;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << "drop kind " << c.dropKind << ", " << c.points << " points" << (c.elite ? ", elite" : "");
}

class Drops : public Enemies, public testing::WithParamInterface<DropCase> {};

TEST_P(Drops, ADestroyedEnemyLeavesItsPickupsWhereItDied) {
    startBattle();
    auto* enemy = addEnemy<DroppingEnemy>({120, 300}, 1, GetParam().points);
    enemy->setdropKind(GetParam().dropKind);
    enemy->setelite(GetParam().elite);
    enemy->takeDamage(1);
    EXPECT_EQ(enemy->drops, GetParam().drops);
    // Where the case expects no drops this loop has nothing to check.
    for (Vec2 at : enemy->dropPoints)
        EXPECT_EQ(at, (Vec2{120, 300}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Drops,
                         testing::Values(DropCase{30, 3, false, {{3, 3}}},           // medals only
                                         DropCase{30, 3, true, {{3, 6}}},            // elite: twice
                                         DropCase{5, 3, false, {}},                  // 5 / 10 = 0
                                         DropCase{30, 5, false, {{5, 1}, {3, 3}}},   // one more medal
                                         DropCase{0, 0, false, {{0, 1}}},            // weapon level
                                         DropCase{20, 2, true, {{2, 1}, {3, 4}}}));  // bomb

TEST_F(Enemies, ARandomDropIsExactlyOneOfTheFirstThreeKinds) {
    startBattle();
    std::vector<int> seen(3, 0);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // Reseeding on each pass makes the draws repeatable while still varying them from enemy to
        // enemy.
        Random::shared().seed(seed);
        auto* enemy = addEnemy<DroppingEnemy>({120, 300}, 1, 10);
        // -1 asks for a random kind. The 10 points add exactly one medal, hence two drops each
        // time.
        enemy->setdropKind(-1);
        enemy->takeDamage(1);
        ASSERT_EQ(enemy->drops.size(), 2u);
        // These bounds are assertions because the kind is used below as an index into the three
        // counters.
        ASSERT_GE(enemy->drops[0].kind, 0);
        ASSERT_LE(enemy->drops[0].kind, 2);
        EXPECT_EQ(enemy->drops[0].count, 1);
        EXPECT_EQ(enemy->drops[1], (Drop{3, 1}));
        ++seen[static_cast<size_t>(enemy->drops[0].kind)];
    }
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_GT(seen[static_cast<size_t>(kind)], 0) << "kind " << kind;
}

// ---- touching the craft ----

struct ContactCase {
    float above;  // the enemy's height over the craft's centre
    bool shield;
    bool blinking;
    bool costsALife;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.above << " above" << (c.shield ? ", shield up" : "") << (c.blinking ? ", blinking" : "");
}

class Contact : public Enemies, public testing::WithParamInterface<ContactCase> {};

TEST_P(Contact, TheEnemysCentreSquareAgainstTheCraftsDamageSquare) {
    startBattle();
    // The blinking case skips the wait, so contact happens while the craft still blinks from its
    // spawn.
    if (!GetParam().blinking) waitUntilTheCraftCanBeHit();
    craft().setShield(GetParam().shield);
    int lives = craft().GetLifeCount();
    Enemy* enemy = addEnemy(craft().getPosition() + Vec2{0, GetParam().above}, 50);
    enemy->checkCollisionWithPlayer();                                           // each kind's step calls it
    EXPECT_EQ(craft().GetLifeCount(), lives - (GetParam().costsALife ? 1 : 0));  // 5 beats 2.5 health
    EXPECT_FLOAT_EQ(enemy->getlife(), 50);                                       // it flies on
    // Searches the whole scene for hit effects: a contact that costs no life must not show one
    // either.
    int sparks = static_cast<int>(
        h().findAll([](Node* n) { return dynamic_cast<DamageEffect*>(n) != nullptr; }).size());
    EXPECT_EQ(sparks, GetParam().costsALife ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Craft, Contact,
                         testing::Values(ContactCase{13, false, false, true},      // squares share an edge
                                         ContactCase{13.5f, false, false, false},  // half a point apart
                                         ContactCase{0, true, false, false},       // shield up
                                         ContactCase{0, false, true, false}));     // blinking after spawn

// ---- the pool ----

TEST_F(Enemies, TheLevelEndStopsBossesButNotRegularEnemies) {
    // spawnEnemy and SpawnEnemy are separate entries that differ only in the first letter. The
    // level-end flag blocks the first and not the second. Both receive a plain Enemy here, so the
    // entry used decides, not the class.
    startBattle();
    enemies().setCurrentLevelEnd(true);
    Enemy* boss = Enemy::create();
    enemies().spawnEnemy(boss, {160, 400});
    EXPECT_EQ(enemies().getChildrenCount(), 0u);
    Enemy* escort = Enemy::create();
    enemies().SpawnEnemy(escort, {100, 450}, EnemyMoveTypeThree, 3, 1.5f, true);
    ASSERT_EQ(enemies().getChildrenCount(), 1u);
    EXPECT_TRUE(escort->getelite());

    enemies().setCurrentLevelEnd(false);
    Enemy* next = Enemy::create();
    enemies().spawnEnemy(next, {160, 400});
    ASSERT_EQ(enemies().getChildrenCount(), 2u);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getPosition(), (Vec2{160, 400}));
    EXPECT_FALSE(next->getDeath());

    enemies().addChild(Node::create());  // only enemies live in the pool
    EXPECT_EQ(enemies().getChildrenCount(), 2u);
}

TEST_F(Enemies, TheWipeDamagesEveryLiveEnemyOnceAndTheLevelEndsOnceAfterTheFrame) {
    startBattle();
    Enemy* weak = addEnemy({60, 400}, 50, 20);
    Enemy* tough = addEnemy({100, 400}, 150, 40);
    Enemy* wreck = addEnemy({140, 400}, 10, 30);
    // Destroyed before the totals are read, so its 30 points and its kill are not part of the sums
    // below.
    wreck->takeDamage(10);
    auto* boss = addEnemy<WipingBoss>({160, 450}, 80, 500);
    Enemy* escort = addEnemy({200, 400}, 60, 10);  // after the boss: gone before the walk gets there
    boss->escort = escort;
    int points = battle().getPlayerPoint(), kills = battle().getdamagedEnemyCount();

    // The wipe deals 100 to each live enemy. The boss calls it again from inside its own death,
    // and that inner call must do nothing: a second 100 would finish the tough one, left at 150 -
    // 100 = 50, and would hurt the escort, which is still in the pool at that moment.
    enemies().clearnAllEnemy();
    EXPECT_TRUE(weak->getDeath());
    EXPECT_FLOAT_EQ(tough->getlife(), 50);
    EXPECT_FALSE(tough->getDeath());
    EXPECT_FLOAT_EQ(wreck->getlife(), 0);
    EXPECT_EQ(boss->deaths, 1);
    EXPECT_EQ(escort->getParent(), nullptr);
    EXPECT_FLOAT_EQ(escort->getlife(), 60);
    EXPECT_EQ(battle().getPlayerPoint(), points + 20 + 500);
    EXPECT_EQ(battle().getdamagedEnemyCount(), kills + 2);
    // The level has not ended inside the walk...
    EXPECT_TRUE(enemyShots().getcanShoot());
    EXPECT_EQ(timesPlayed("ef_bossdeath"), 0);

    battle().currentLevelOver();  // a second report in the same frame
    h().step();
    // ...but once, after it: its own wipe finishes the tough one.
    EXPECT_EQ(timesPlayed("ef_bossdeath"), 1);
    EXPECT_FALSE(enemyShots().getcanShoot());
    EXPECT_TRUE(enemies().getCurrentLevelEnd());
    // The level end's own wipe takes the remaining 50 life, which adds the 40 points below.
    EXPECT_TRUE(tough->getDeath());
    EXPECT_EQ(battle().getPlayerPoint(), points + 20 + 500 + 40);
    // Further frames show that neither report is left over to end the level a second time.
    h().step(30);
    EXPECT_EQ(timesPlayed("ef_bossdeath"), 1);
}

// A boss that reports its death to the battle, as every boss does.
class ReportingBoss : public Enemy {
public:
    static ReportingBoss* create() { return engine::create<ReportingBoss>(); }
    void Death() override {
        Enemy::Death();
        PlayingScene::current()->currentLevelOver();
    }

protected:
    friend struct engine::Construct;
};

TEST_F(Enemies, ALevelEndsBetweenFramesBeforeAnythingMovesAgain) {
    startBattle();
    // Without this wait, unchanged health at the end could be due to the spawn blink and not to
    // the wipe.
    waitUntilTheCraftCanBeHit();
    float health = craft().gethealth();
    addEnemy<ReportingBoss>({160, 450}, 5, 500);
    // One frame from the craft's square when the boss dies, this shot is wiped first.
    Bullet* late = fireEnemyShot(craft().getPosition() + Vec2{0, 14}, {0, -3});
    // A motionless shot placed on the boss, with damage equal to its 5 life, kills it during the
    // next step.
    firePlayerShot({160, 450}, {0, 0}, 5);
    h().step();
    EXPECT_TRUE(enemies().getEnemies().front()->getDeath());
    EXPECT_TRUE(enemyShots().getcanShoot());  // not in the middle of the frame
    // Shows that the shot outlived the frame of the boss's death, so its absence after the next
    // step comes from the level end.
    ASSERT_TRUE(stillFlying(enemyShots(), late));
    h().step();
    EXPECT_FALSE(enemyShots().getcanShoot());
    EXPECT_EQ(enemyShots().getBulletCount(), 0u);
    EXPECT_FLOAT_EQ(craft().gethealth(), health);
}

TEST_F(Enemies, AHomingPickIsOneRandomEnemyAndNoneWhenItIsDead) {
    startBattle();
    EXPECT_EQ(enemies().TargetBulletGetTarget(), nullptr);
    Enemy* wreck = addEnemy({100, 400});
    wreck->takeDamage(100);
    Enemy* live = addEnemy({200, 400});
    int none = 0, picked = 0;
    // With one wreck and one live enemy in the pool, 200 draws are enough for both outcomes to
    // turn up.
    for (int i = 0; i < 200; ++i) {
        Enemy* pick = enemies().TargetBulletGetTarget();
        ASSERT_TRUE(pick == nullptr || pick == live);
        (pick ? picked : none) += 1;
    }
    EXPECT_GT(none, 0);  // no second draw after the wreck
    EXPECT_GT(picked, 0);
}

TEST_F(Enemies, TheNearestLiveEnemyPassesOverWrecks) {
    startBattle();
    EXPECT_EQ(enemies().nearestLiveEnemy({160, 100}), nullptr);
    // The wreck is closest, 50 points from the query point; the other two are about 201 and 424
    // away. Killing the nearer of them must move the choice on to the far one.
    Enemy* wreck = addEnemy({160, 150});
    wreck->takeDamage(100);
    Enemy* far = addEnemy({20, 500});
    Enemy* near = addEnemy({180, 300});
    EXPECT_EQ(enemies().nearestLiveEnemy({160, 100}), near);
    near->takeDamage(100);
    EXPECT_EQ(enemies().nearestLiveEnemy({160, 100}), far);
}

TEST_F(Enemies, TheBattleHoldsThePoolsInDrawingOrderOnTheActorLayer) {
    startBattle();
    const auto& actors = battle().getPlayerLayer()->getChildren();
    // Gives a child's index, or the number of children if it is absent. The strictly rising chain,
    // ending below that number, therefore proves presence as well as order.
    auto at = [&](Node* node) { return std::find(actors.begin(), actors.end(), node) - actors.begin(); };
    ASSERT_LT(at(&enemies()), static_cast<long>(actors.size()));
    EXPECT_LT(at(&enemies()), at(&craft()));
    EXPECT_LT(at(&craft()), at(&enemyShots()));
    EXPECT_LT(at(&enemyShots()), at(&playerShots()));
    EXPECT_LT(at(&playerShots()), static_cast<long>(actors.size()));
    EXPECT_FALSE(enemies().getCurrentLevelEnd());
}

TEST_F(Enemies, AHealthFractionStaysBetweenZeroAndOne) {
    startBattle();
    Enemy* enemy = addEnemy({160, 400}, 8);
    // Of 8 full life, 2 gives 0.25, while -3 and 12 fall outside the range and are clamped to 0
    // and 1. A full life of 0 must give 0 and not a division by zero, even with 12 life left.
    enemy->setlife(2);
    EXPECT_FLOAT_EQ(enemy->lifeFraction(), 0.25f);
    enemy->setlife(-3);
    EXPECT_FLOAT_EQ(enemy->lifeFraction(), 0);
    enemy->setlife(12);
    EXPECT_FLOAT_EQ(enemy->lifeFraction(), 1);
    enemy->setmaxLife(0);
    EXPECT_FLOAT_EQ(enemy->lifeFraction(), 0);
}

}  // namespace
