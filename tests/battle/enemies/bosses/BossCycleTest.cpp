// Each boss's guns and attack cycle, step by step, as the boss tables give them: which guns
// a step starts (from which offset, at the craft or straight down), the spread carriers it
// launches, whether the boss stands still, and the wait before the next step.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/bullets/KuoSanDanMu.h"
#include "battle/enemies/bosses/BigBossFive.h"
#include "battle/enemies/bosses/BigBossFour.h"
#include "battle/enemies/bosses/BigBossOne.h"
#include "battle/enemies/bosses/BigBossThree.h"
#include "battle/enemies/bosses/BigBossTwo.h"
#include "battle/enemies/emitters/DuoGeBulletEmitter.h"
#include "battle/enemies/emitters/JiGuangBulletEmitter.h"
#include "battle/enemies/emitters/KuoSanBulletEmitter.h"
#include "battle/enemies/emitters/LianXuBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianSingleBulletEmitter.h"
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"
#include "battle/enemies/emitters/TongDaoBulletEmitter.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "tests/battle/enemies/bosses/BossStage.h"

using namespace engine;

namespace {

// A gun as mounted: its kind, its settings and whether its members aim it at the craft.
struct Gun {
    // A type test held as a function, so that guns of unrelated emitter classes can share one
    // vector. It rests on a dynamic_cast, so a class derived from the expected one would pass too.
    std::function<bool(EnemyBulletEmitter*)> isKind;
    const char* kind;
    int shootCountMax = 0;
    int times = 0;
    // Not looked at when the guns are mounted. It is checked when a step starts the gun, whose
    // target must then be the craft, or null when this is false.
    bool aimed = false;
    bool clockwise = false;  // rotating sprays only
};

// T appears only inside the lambda, so it has to be named at the call. The text in kind plays no
// part in the check and only words the failure message.
template <typename T>
Gun gun(const char* kind, int shootCountMax, int times, bool aimed, bool clockwise = false) {
    return {[](EnemyBulletEmitter* e) { return dynamic_cast<T*>(e) != nullptr; },
            kind,
            shootCountMax,
            times,
            aimed,
            clockwise};
}

// One start of one gun. The offset belongs to the start and not to the gun, so the same gun can
// fire from different places in different steps.
struct Fire {
    int gun;  // numbered from 1, as the tables number them
    Vec2 offset;
};

// What must be seen in the frame the step comes. The order of fires is free, as starts are counted
// per gun, but carriers are compared one by one in the order they stand among the enemy shots.
struct Step {
    std::vector<Fire> fires;
    std::vector<Vec2> carriers;  // spread carriers' start points, from the boss's position
    bool stop;                   // the boss stands still (a channel stream, a fan or the main laser)
    // Seconds from this step to the one after it. The last step's value is the wait before the
    // first step of the next round.
    float interval;
    bool mainLaser = false;
};

struct BossCase {
    const char* name;
    // The tables are built before a test body runs, so the boss is made only on call, once
    // startFight() has been run, and each test gets its own.
    std::function<BigBoss*()> make;
    // In mounting order: the gun at index i is the one that Fire::gun calls i + 1, so inserting
    // one in the middle renumbers those behind it in the cycle.
    std::vector<Gun> guns;
    std::vector<Step> cycle;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BossCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BossCase& c, std::ostream* os) {
    *os << c.name;
}

// Settings that several tables mount unchanged. A change here alters the expectation for all the
// bosses that use the constant.
const Gun kStream10 = gun<LianXuBulletEmitter>("stream", 10, 0, true);
const Gun kFan6 = gun<QianFangDuoDianBulletEmitter>("forward fan", 6, 0, false);
const Gun kSweep = gun<ShaoSheBulletEmitter>("sweep", 0, 0, true);

// Guns 1 and 2 are the channels, 3 to 5 the sprays, 6 the stream and 7 the fan. The boss stands
// still in exactly the steps that start gun 7; for the other bosses the same fan alone does not
// stop it.
BossCase bossOne() {
    return {
        "BigBossOne",
        [] { return BigBossOne::create(); },
        {gun<TongDaoBulletEmitter>("channel", 7, 0, true), gun<TongDaoBulletEmitter>("channel", 7, 0, true),
         gun<XuanZhuanBulletEmitter>("spray", 60, 0, true),
         gun<XuanZhuanBulletEmitter>("spray", 60, 0, true, true),
         gun<XuanZhuanBulletEmitter>("spray", 60, 0, true), gun<LianXuBulletEmitter>("stream", 10, 0, true),
         kFan6},
        {
            {{{1, {-48, 0}}, {2, {50, 0}}, {7, {2, 20}}}, {}, true, 2.0f},
            {{{3, {2, 20}}, {6, {2, 20}}}, {}, false, 3.0f},
            {{{4, {-48, 0}}}, {}, false, 3.0f},
            {{{5, {50, 0}}}, {}, false, 3.0f},
            {{{5, {50, 0}}, {7, {2, 20}}}, {}, true, 2.0f},
            {{{4, {-48, 0}}, {5, {50, 0}}}, {}, false, 3.0f},
            {{{1, {-48, 0}}, {2, {50, 0}}, {7, {2, 20}}}, {}, true, 1.0f},
        }};
}

// Guns 7 and 8 start in two steps running, first from (-36, -90) and (44, -90), then from (-20,
// -86) and (28, -86), so their offsets must be set anew at each start. The boss stands still only
// in the two steps with the four channels.
BossCase bossTwo() {
    const Gun channel = gun<TongDaoBulletEmitter>("channel", 10, 0, false);
    const std::vector<Fire> fourChannels{{9, {-36, -90}}, {10, {44, -90}}, {11, {-20, -86}}, {12, {28, -86}}};
    std::vector<Fire> withFourWay = fourChannels;
    withFourWay.insert(withFourWay.begin(), Fire{1, {4, 28}});
    return {"BigBossTwo",
            [] { return BigBossTwo::create(); },
            {gun<QianFangDuoDianSingleBulletEmitter>("four-way fan", 0, 0, false), kFan6, kFan6, kSweep,
             kSweep, gun<KuoSanBulletEmitter>("rings", 0, 5, false), kStream10, kStream10, channel, channel,
             channel, channel, gun<XuanZhuanBulletEmitter>("spray", 12, 0, false)},
            {
                {fourChannels, {}, true, 1.0f},
                {{{2, {-18, 51}}, {3, {18, 51}}}, {}, false, 2.0f},
                {{{6, {4, 28}}}, {}, false, 3.0f},
                {{{4, {-66, -45}}, {5, {74, -45}}}, {}, false, 3.0f},
                {withFourWay, {}, true, 3.0f},
                {{{7, {-36, -90}}, {8, {44, -90}}}, {}, false, 1.0f},
                {{{7, {-20, -86}}, {8, {28, -86}}}, {}, false, 2.0f},
                {{{4, {-66, -45}}, {1, {4, 28}}}, {}, false, 1.0f},
                {{{1, {4, 28}}}, {}, false, 1.0f},
                {{{5, {74, -45}}, {1, {4, 28}}}, {}, false, 3.0f},
                {{{5, {74, -45}}, {4, {-66, -45}}}, {}, false, 3.0f},
                {{{13, {4, 28}}}, {}, false, 1.0f},
                {{{13, {4, 28}}}, {}, false, 1.0f},
                {{{13, {4, 28}}}, {}, false, 3.0f},
            }};
}

// The two steps with empty fires launch one carrier each, from the left and then from the right.
// An empty list is still a check: no gun may start in that step.
BossCase bossThree() {
    return {"BigBossThree",
            [] { return BigBossThree::create(); },
            {gun<JiGuangBulletEmitter>("laser", 0, 0, false), kSweep, kSweep, kFan6, kFan6},
            {
                {{{4, {-36, -36}}, {5, {36, -36}}}, {}, false, 5.0f},
                {{{2, {-16, 11}}}, {}, false, 3.0f},
                {{{3, {22, 11}}}, {}, false, 3.0f},
                {{{1, {0, -30}}}, {}, false, 7.0f},
                {{}, {{-69, -61}}, false, 5.0f},
                {{}, {{69, -61}}, false, 6.0f},
                {{{2, {-16, 11}}, {3, {22, 11}}}, {}, false, 3.0f},
            }};
}

// The four lasers fire singly in the first four steps and return in the last two as an outer pair
// (1 and 4) and an inner pair (2 and 3). No step stops this boss.
BossCase bossFour() {
    const Gun laser = gun<JiGuangBulletEmitter>("laser", 0, 2, false);
    const Gun burst = gun<DuoGeBulletEmitter>("multiple shot", 8, 0, true);
    const Fire one{1, {-75.5f, -20.5f}}, two{2, {-37, -43}}, three{3, {41, -43}}, four{4, {79.5f, -20.5f}};
    const std::vector<Fire> crossing{{7, {100, -10}}, {8, {-92, -10}}};
    return {"BigBossFour",
            [] { return BigBossFour::create(); },
            {laser, laser, laser, laser, burst, burst, kStream10, kStream10, kSweep, kFan6, kFan6},
            {
                {{one}, {}, false, 1.0f},
                {{two}, {}, false, 1.0f},
                {{three}, {}, false, 1.0f},
                {{four}, {}, false, 2.0f},
                {{{5, {57, 10}}, {6, {-53, 10}}}, {}, false, 4.0f},
                {crossing, {}, false, 3.0f},
                {{{10, {33, -36}}}, {}, false, 3.0f},
                {{{11, {-21, -36}}}, {}, false, 3.0f},
                {{{9, {6, -44}}}, {}, false, 2.0f},
                {crossing, {}, false, 2.0f},
                {{{9, {6, -44}}}, {}, false, 3.0f},
                {{{10, {33, -36}}, {11, {-21, -36}}}, {}, false, 5.0f},
                {{one, four}, {}, false, 2.0f},
                {{two, three}, {}, false, 2.0f},
            }};
}

// The main laser is not in the gun list, so its two steps have empty fires and are marked by the
// mainLaser flag. The lone carrier starts at the muzzle: x is 5 + 4 = 9 and y is -21 - 0.7 * 60 =
// -63.
BossCase bossFive() {
    const Vec2 barrels[4] = {{94, 0}, {-86, 0}, {47, -54}, {-41, -54}};
    std::vector<Fire> crossing, channels;
    // Streams 1 to 4 and channels 5 to 8 share the four barrels in the same order. For i = 2, guns
    // 3 and 7 both get (47, -54).
    for (int i = 0; i < 4; ++i) {
        crossing.push_back({1 + i, barrels[i]});
        channels.push_back({5 + i, barrels[i]});
    }
    // Six starts in one step: fans 11 and 12 at the two lower barrels, and the four channels at
    // all four.
    std::vector<Fire> fansAndChannels{{11, {47, -54}}, {12, {-41, -54}}};
    fansAndChannels.insert(fansAndChannels.end(), channels.begin(), channels.end());
    const Gun channel = gun<TongDaoBulletEmitter>("channel", 10, 0, false);
    const Gun sweep = gun<ShaoSheBulletEmitter>("sweep", 0, 15, true);
    // The turret's muzzle while it points down: its pivot (5, -21) from the boss, the barrel's
    // end 0.7 of its 60-point frame below, and the shot's 4 points to the right.
    const Vec2 muzzle{9, -63};
    return {"BigBossFive",
            [] { return BigBossFive::create(); },
            {kStream10, kStream10, kStream10, kStream10, channel, channel, channel, channel, sweep, sweep,
             kFan6, kFan6, gun<XuanZhuanBulletEmitter>("spray", 60, 0, false, false),
             gun<XuanZhuanBulletEmitter>("spray", 60, 0, false, true)},
            {
                {{}, {}, true, 7.0f, true},
                {crossing, {}, false, 3.0f},
                {{{13, {94, 0}}, {14, {-86, 0}}}, {}, false, 5.0f},
                {channels, {}, true, 3.0f},
                {{}, {muzzle}, false, 5.0f},
                {{}, {}, true, 5.0f, true},
                {{{9, {47, -54}}, {10, {-41, -54}}}, {}, false, 5.0f},
                {{}, {{-70, -20}, {78, -20}}, false, 5.0f},
                {crossing, {}, false, 4.0f},
                {fansAndChannels, {}, true, 3.0f},
            }};
}

// BossStage supplies the fixture, so only the parameter interface is added. Both tests below run
// once per boss table.
class BossCycle : public BossStage, public testing::WithParamInterface<BossCase> {};

TEST_P(BossCycle, MountsEveryGunOfItsTableAtTheCentreOfItsBody) {
    startFight();
    const BossCase& c = GetParam();
    BigBoss* boss = enter(c.make());
    const std::vector<EnemyBulletEmitter*> guns = gunsOf(boss);
    // Fatal on purpose, because the loop below uses one index for both lists.
    ASSERT_EQ(guns.size(), c.guns.size());
    const Size body = boss->getContentSize();
    for (size_t i = 0; i < guns.size(); ++i) {
        SCOPED_TRACE("gun " + std::to_string(i + 1));
        EXPECT_TRUE(c.guns[i].isKind(guns[i])) << "a " << c.guns[i].kind;
        EXPECT_EQ(guns[i]->getshootCountMax(), c.guns[i].shootCountMax);
        EXPECT_EQ(guns[i]->gettimes(), c.guns[i].times);
        EXPECT_EQ(guns[i]->getPosition(), (Vec2{body.width / 2, body.height / 2}));
        // Only rotating sprays have a turning direction. For other guns the cast gives null and
        // the check is skipped.
        if (auto* spray = dynamic_cast<XuanZhuanBulletEmitter*>(guns[i])) {
            EXPECT_EQ(spray->getleftOrRight(), c.guns[i].clockwise);
        }
    }
}

// Two rounds of the cycle from the boss's entrance: the first step comes in the first frame
// after more than 2 s, each next one after the step's interval (a frame more at most).
TEST_P(BossCycle, RunsItsStepsInOrderWithTheirGunsAndWaits) {
    startFight();
    const BossCase& c = GetParam();
    BigBoss* boss = enter(c.make());
    const std::vector<EnemyBulletEmitter*> guns = gunsOf(boss);
    ASSERT_EQ(guns.size(), c.guns.size());

    // Starts counted so far, per gun. Beginning at zero means that a gun which fired before the
    // first step would show up as an extra start in that step.
    std::vector<int> started(guns.size());
    std::set<const Bullet*> carriersSeen;
    std::vector<RefPtr<Bullet>> carriersKept;  // so a freed carrier's address cannot come back
    int frame = 0, lastStepFrame = 0;
    float wait = BigBoss::kFirstShootInterval;
    // The second round shows that the cycle wraps to its first step and that the last step's wait
    // is kept.
    const size_t steps = c.cycle.size() * 2;
    for (size_t n = 0; n < steps; ++n) {
        const Step& step = c.cycle[n % c.cycle.size()];
        SCOPED_TRACE("step " + std::to_string(n % c.cycle.size()) + " of round " +
                     std::to_string(n / c.cycle.size() + 1));
        // The step about to be taken, not the last one taken. When it changes, the step numbered
        // expected has just run, and the state read below is from that same frame. A cycle of a
        // single step would never show a change.
        const int expected = boss->getpatternStep();
        ASSERT_EQ(expected, static_cast<int>(n % c.cycle.size()));
        // Step until the boss has moved on to the next step.
        while (boss->getpatternStep() == expected) {
            h().step();
            ++frame;
            // The limit is on the whole run, not on one step: 12000 frames, or 200 s. The longest
            // run is BigBossFive's, at 2 + 45 + 42 = 89 s, about 5340 frames; longer tables may
            // need more.
            ASSERT_LT(frame, 60 * 200) << "the step never came";
        }
        const int gap = frame - lastStepFrame;
        // Seconds to frames at 60 a second, rounded to the nearest so that a product just under a
        // whole number does not lose a frame. A wait of 3 s gives 180, so a gap of 180 or 181
        // passes.
        const int due = static_cast<int>(wait * 60 + 0.5f);
        EXPECT_GE(gap, due);
        EXPECT_LE(gap, due + 1);
        lastStepFrame = frame;
        // Set only after the gap has been checked, since this step's interval governs the next
        // gap.
        wait = step.interval;

        std::vector<int> fired(guns.size(), 0);
        for (size_t i = 0; i < guns.size(); ++i) {
            // The guns' counters only add up, so the starts of this step are the difference from
            // the last reading.
            fired[i] = guns[i]->getpatternsStarted() - started[i];
            started[i] = guns[i]->getpatternsStarted();
        }
        // Covers all the guns, so the comparison also fails when a gun the step does not list has
        // started.
        std::vector<int> expectedFired(guns.size(), 0);
        for (const Fire& f : step.fires) {
            ++expectedFired[static_cast<size_t>(f.gun - 1)];
            EnemyBulletEmitter* g = guns[static_cast<size_t>(f.gun - 1)];
            EXPECT_EQ(g->getshootOffset(), f.offset) << "gun " << f.gun;
            EXPECT_EQ(g->gettarget(), c.guns[static_cast<size_t>(f.gun - 1)].aimed ? &craft() : nullptr)
                << "gun " << f.gun;
        }
        EXPECT_EQ(fired, expectedFired);

        std::vector<Vec2> carriers;
        for (Bullet* b : enemyShots().getBullets()) {
            // Carriers from earlier steps may still be in flight; insert() reports them as already
            // present and they are skipped. Other bullets fail the cast first and never enter the
            // set.
            if (!dynamic_cast<KuoSanDanMu*>(b) || !carriersSeen.insert(b).second) continue;
            carriersKept.emplace_back(b);
            // Taken in the launch frame, relative to the boss, so it can be compared with the
            // table wherever the boss has moved.
            carriers.push_back(b->getPosition() - boss->getPosition());
        }
        // Also demands that no new carrier has appeared when the step lists none, and keeps the
        // index below within both lists.
        ASSERT_EQ(carriers.size(), step.carriers.size());
        for (size_t i = 0; i < carriers.size(); ++i) {
            EXPECT_NEAR(carriers[i].x, step.carriers[i].x, 1e-3);
            EXPECT_NEAR(carriers[i].y, step.carriers[i].y, 1e-3);
        }
        EXPECT_EQ(boss->getcanMove(), !step.stop);
        // Only BigBossFive has the turret, and its running actions are the sign of the main laser.
        // They must also be absent in steps without it.
        if (auto* five = dynamic_cast<BigBossFive*>(boss)) {
            EXPECT_EQ(five->getturret()->getNumberOfRunningActions() > 0, step.mainLaser);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossCycle,
                         testing::Values(bossOne(), bossTwo(), bossThree(), bossFour(), bossFive()),
                         [](const testing::TestParamInfo<BossCase>& boss) {
                             // The name becomes part of the test's name, so it must be unique
                             // among the tables and hold only letters, digits and underscores.
                             return std::string(boss.param.name);
                         });

}  // namespace
