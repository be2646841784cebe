// What each boss is made of: its life for the player's series, its hit rectangles (and the
// gaps between them) and what touching it costs the craft.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/craft/ChosenCraft.h"
#include "battle/enemies/bosses/BigBossFive.h"
#include "battle/enemies/bosses/BigBossFour.h"
#include "battle/enemies/bosses/BigBossOne.h"
#include "battle/enemies/bosses/BigBossThree.h"
#include "battle/enemies/bosses/BigBossTwo.h"
#include "data/QoUserAppInfo.h"
#include "data/RoleObject.h"
#include "tests/battle/enemies/bosses/BossStage.h"

using namespace engine;

namespace {

using MakeBoss = std::function<BigBoss*()>;
// These are makers rather than bosses: the array is filled before any test's SetUp has run, so it
// holds functions and each call creates a fresh boss. The index is one less than the boss's
// number, hence the subtraction of 1 in the tests below.
const std::array<MakeBoss, 5> kBosses = {
    [] { return BigBossOne::create(); }, [] { return BigBossTwo::create(); },
    [] { return BigBossThree::create(); }, [] { return BigBossFour::create(); },
    [] { return BigBossFive::create(); }};

struct LivesCase {
    int series;
    int level;
    std::array<float, 5> lives;  // bosses one to five
};

void PrintTo(const LivesCase& c, std::ostream* os) {
    *os << "series " << c.series << ", level " << c.level;
}

class BossLives : public BossStage, public testing::WithParamInterface<LivesCase> {};

// The growth is a sum, not a power: each series adds four times the life of series 0. Boss one has
// 500 * (1 + 4 * series), which gives 500, 2500 and 4500 for series 0, 1 and 2.
TEST_P(BossLives, GrowFourfoldPerSeriesWhateverTheLevel) {
    const LivesCase& c = GetParam();
    startFight();
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    // Series and level are set before the maker runs, because the first expectation reads the
    // maximum from a boss straight out of create(), before it has entered the battle.
    profile->nowSeries = c.series;
    profile->nowlevel = c.level;
    for (size_t i = 0; i < kBosses.size(); ++i) {
        SCOPED_TRACE("boss " + std::to_string(i + 1));
        BigBoss* boss = kBosses[i]();
        EXPECT_EQ(boss->getmaxLife(), c.lives[i]);
        // The loop takes no step, so the five bosses pile up at the entrance without moving and
        // their lives are read untouched.
        enter(boss);
        EXPECT_EQ(boss->getlife(), c.lives[i]);
        EXPECT_EQ(boss->getpoints(), 500);
        EXPECT_EQ(boss->getdropKind(), 3);
    }
}

// Series 0 and series 1 each come twice, with different levels and the same lives; those pairs are
// what shows that the level plays no part.
INSTANTIATE_TEST_SUITE_P(Series, BossLives,
                         testing::Values(LivesCase{0, 0, {500, 600, 750, 850, 1000}},
                                         LivesCase{0, 4, {500, 600, 750, 850, 1000}},
                                         LivesCase{1, 0, {2500, 3000, 3750, 4250, 5000}},
                                         LivesCase{1, 3, {2500, 3000, 3750, 4250, 5000}},
                                         LivesCase{2, 1, {4500, 5400, 6750, 7650, 9000}}));

// A point from the boss's position, and whether a player's shot there hits.
struct Spot {
    Vec2 offset;
    bool hit;
};

struct HitCase {
    const char* name;
    int boss;  // 1..5
    std::vector<Spot> spots;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class BossHitArea : public BossStage, public testing::WithParamInterface<HitCase> {};

TEST_P(BossHitArea, IsItsRectanglesEdgesIncludedAndNotTheGapsBetween) {
    startFight();
    const HitCase& c = GetParam();
    BigBoss* boss = kBosses[static_cast<size_t>(c.boss - 1)]();
    // No step follows, so the boss stays at exactly (160, 300) for all its spots. A single frame
    // of drift would already shift the spots that lie right on an edge.
    enemies().spawnEnemy(boss, {160, 300});
    for (const Spot& s : c.spots) {
        // The rectangle probe below reaches 0.25 to each side of this point, so a spot marked as a
        // miss must lie further than that from the area: {50, 20} of boss one is probed from
        // offset 49.75 to 50.25.
        const Vec2 at = Vec2{160, 300} + s.offset;
        EXPECT_EQ(boss->checkCollisionWithPoint(at), s.hit) << "(" << s.offset.x << ", " << s.offset.y << ")";
        // A 1-point square just there meets the area exactly when the point is in it.
        EXPECT_EQ(boss->checkCollisionWithRect(Rect{at.x - 0.25f, at.y - 0.25f, 0.5f, 0.5f}), s.hit)
            << "(" << s.offset.x << ", " << s.offset.y << ")";
        // The comparison turns the lookup into a bool. On a miss it must return something other
        // than this boss, whether null or another enemy.
        EXPECT_EQ(enemies().enemyAtPoint(at) == boss, s.hit);
    }
}

// Neighbouring spots pin an edge between them. For boss two, {-30, -86} becomes the point (130,
// 214) and hits, while {-30, -87} becomes (130, 213) and misses. When a hit rectangle changes,
// both spots of such a pair have to move with it.
INSTANTIATE_TEST_SUITE_P(
    Bosses, BossHitArea,
    testing::Values(HitCase{"One",
                            1,
                            {{{-49, 12}, true},
                             {{49, 32}, true},
                             {{50, 20}, false},
                             {{0, 10}, false},  // between the wing and the hull
                             {{15, -30}, true},
                             {{-8, 0}, false},
                             {{0, 33}, false}}},
                    HitCase{"Two",
                            2,
                            {{{0, 0}, true},
                             {{70, 24}, true},
                             {{71, 0}, false},
                             {{0, -50}, false},  // between the legs
                             {{-30, -86}, true},
                             {{-30, -87}, false},
                             {{48, -85}, true},
                             {{0, 25}, false}}},
                    HitCase{"Three",
                            3,
                            {{{60, 38}, true},
                             {{62, 0}, false},  // between the citadel and the right pylon
                             {{65, -60}, true},
                             {{76, 0}, true},
                             {{0, -40}, false},
                             {{-75, -60}, true},
                             {{-76, -30}, false}}},
                    HitCase{"Four",
                            4,
                            {{{0, -5}, false},  // between the wing and the hull
                             {{-95, 10}, true},
                             {{95, 10}, false},
                             {{89, 23}, true},
                             {{40, -29}, true},
                             {{0, -30}, false}}},
                    HitCase{"Five",
                            5,
                            {{{0, -5}, false},
                             {{95, 35}, true},
                             {{96, 10}, false},
                             {{-78, -32}, true},
                             {{80, -12}, true},
                             {{0, 36}, false}}}),
    [](const testing::TestParamInfo<HitCase>& hit) { return std::string(hit.param.name); });

TEST_F(BossStage, ADestroyedBossIsHitNowhere) {
    startFight();
    BigBoss* boss = enter(BigBossOne::create());
    // Damage equal to the whole life is enough to destroy the boss. The spot probed afterwards, 20
    // above its centre, lies on the wing and would be a hit on a living boss one.
    boss->takeDamage(boss->getlife());
    ASSERT_TRUE(boss->getDeath());
    EXPECT_FALSE(boss->checkCollisionWithPoint(boss->getPosition() + Vec2{0, 20}));
}

// The craft is given a large health so that frames of contact read as plain subtraction.
class BossContact : public BossStage, public testing::WithParamInterface<int> {};

TEST_P(BossContact, CostsTheCraftEveryFrameOfOverlapFiveForBossTwoOneForTheRest) {
    // The role's maximum is raised before startFight() so that the craft starts the battle with
    // it; the assertion on 100 below stops the test if it did not take.
    chosen_craft::role()->setMaxLife(10000);
    startFight();
    craft().setShield(false);
    const int which = GetParam();
    BigBoss* boss = kBosses[static_cast<size_t>(which - 1)]();
    enemies().spawnEnemy(boss, {160, 300});
    const float health = craft().gethealth();
    ASSERT_GT(health, 100.f);
    // The craft in the middle of the boss's first rectangle, which drifts 0.4 a frame.
    const Rect first = boss->hitArea().rects[0];
    // The middle of the rectangle leaves room on all sides: over the seven frames stepped here the
    // boss drifts about 2.8 points, so the craft stays inside without being moved again.
    craft().setPosition(Vec2{first.midX(), first.midY()});
    h().step();
    const float perFrame = which == 2 ? 5.0f : 1.0f;
    EXPECT_FLOAT_EQ(craft().gethealth(), health - perFrame);
    h().step(3);
    // One frame and then three more make four frames of contact: 20 points lost to boss two, 4 to
    // any other.
    EXPECT_FLOAT_EQ(craft().gethealth(), health - 4 * perFrame);
    // With the shield up the body does nothing.
    craft().setShield(true);
    h().step(3);
    // The expected health is the same as before the shield went up, although the craft still
    // overlaps the boss for these three frames.
    EXPECT_FLOAT_EQ(craft().gethealth(), health - 4 * perFrame);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossContact, testing::Values(1, 2, 3, 4, 5));

}  // namespace
