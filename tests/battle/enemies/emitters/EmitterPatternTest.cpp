/*
 * Fires each kind of enemy gun from a fixed owner and checks the bullets that come out: their
 * number, timing, start points, directions and sprite batch. A test mounts a gun on the owner,
 * sets its counts, opens a FiringLog on the enemy shots and then calls ShootAt; running the log
 * steps the battle and collects what is fired, grouped into volleys. The counts have to be set
 * before ShootAt, and a volley fired inside ShootAt itself has to be picked up with record(). A
 * table covers the shapes of the patterns, and the single tests after it cover aiming,
 * interruption, the owner's movement and its death.
 */
#include <gtest/gtest.h>

#include <functional>

#include "battle/enemies/emitters/DuoGeBulletEmitter.h"
#include "battle/enemies/emitters/JiGuangBulletEmitter.h"
#include "battle/enemies/emitters/KuoSanBulletEmitter.h"
#include "battle/enemies/emitters/LianXuBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianBulletEmitter.h"
#include "battle/enemies/emitters/QianFangDuoDianSingleBulletEmitter.h"
#include "battle/enemies/emitters/ShaoSheBulletEmitter.h"
#include "battle/enemies/emitters/TongDaoBulletEmitter.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "tests/battle/bullets/CombatStage.h"
#include "tests/battle/enemies/emitters/EmitterStage.h"

using namespace engine;

namespace {

// The gun's owner sits at (160, 400) and fires at no craft, so every aim is straight down.
// ShootAt's point is the owner + offset + (4, 0) = (164, 400); timed volleys fire from
// 4 points left of and 10 below the offset point: (156, 390).
constexpr Vec2 kOwner{160, 400};
constexpr Vec2 kVolleyPoint{156, 390};

// The battle is started before the owner is made, since the owner and the bullets live in it. The
// owner is shared by all the guns of a test.
class Emitters : public CombatStage {
protected:
    void SetUp() override {
        CombatStage::SetUp();
        startBattle();
        owner = gunCarrier(kOwner);
    }
    // The gun has to be a child of the owner before ShootAt, because volleys start from wherever
    // the owner is at that moment. The concrete type is handed back so that a test can go on to
    // call setters of that type.
    template <typename T>
    T* mount(T* emitter) {
        owner->addChild(emitter);
        return emitter;
    }
    const Node* batchOf(const char* frame) { return enemyShots().getBatchNode(frame); }

    Enemy* owner = nullptr;
};

// A pattern as its first volley shows it, and how many volleys and bullets follow.
struct PatternCase {
    const char* name;
    // A function and not an emitter, because the table below is built before any battle exists;
    // the gun is created when the test calls it.
    std::function<EnemyBulletEmitter*()> make;  // created and set up, not yet fired
    const char* frame;
    float speed;
    std::vector<float> bearings;  // of the first volley, degrees clockwise from up
    std::vector<Vec2> from;       // where the first volley's bullets start
    int bullets;                  // in the whole pattern
    int framesApart;              // between volleys; 0 when it is one volley
    float nextBearing = -1;       // of the second volley's first bullet, when there is one
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.name;
}

// Bearings first, first + step and so on, wrapped below 360. For the rings the step is about
// 14.99, giving 0, 14.99, 29.98 and up to 344.83 for the 24th bullet.
std::vector<float> stepped(float first, float step, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::fmod(first + step * static_cast<float>(i), 360.f));
    return out;
}

std::vector<Vec2> repeated(Vec2 point, int count) {
    return std::vector<Vec2>(static_cast<size_t>(count), point);
}

// The arguments are captured by value, as the function outlives this call inside the table. The
// direction setter sits under if constexpr so that it is compiled for XuanZhuanBulletEmitter
// alone; for the other types the clockwise argument has no effect.
template <typename T>
std::function<EnemyBulletEmitter*()> made(int shootCountMax, int times, bool clockwise = false) {
    return [=]() -> EnemyBulletEmitter* {
        T* emitter = T::create();
        emitter->setshootCountMax(shootCountMax);
        emitter->settimes(times);
        if constexpr (std::is_same_v<T, XuanZhuanBulletEmitter>) emitter->setleftOrRight(clockwise);
        return emitter;
    };
}

constexpr float kRingStepDegrees = 0.26166666666666666 * 180 / 3.141592653589793;  // 3.14 / 12 rad

// Each row needs as many start points as bearings, since the test indexes both with one counter
// but checks the size of the bearings alone. The bullet total is the first volley times the number
// of volleys: 4 rings of 24 make 96, 2 fans of 6 make 12. A row without a next bearing keeps -1,
// which skips that check.
const PatternCase kPatterns[] = {
    {"ContinuousStream", made<LianXuBulletEmitter>(10, 0), "3.png", 2.5f, {180}, {kVolleyPoint}, 10, 9, 180},
    {"ChannelStream", made<TongDaoBulletEmitter>(6, 0), "2.png", 2.5f, {180}, {kVolleyPoint}, 6, 6, 180},
    {"Rings", made<KuoSanBulletEmitter>(0, 0), "4.png", 2.5f, stepped(0, kRingStepDegrees, 24),
     repeated(kVolleyPoint, 24), 96, 9, 360 - 0.0032f * 180 / 3.14159265f},
    // Six in a row at the height ShootAt saw, centred by a count of 7, fanning open downward.
    {"ForwardFan",
     made<QianFangDuoDianBulletEmitter>(7, 0),
     "3.png",
     2.5f,
     {192, 186.2617f, 180, 180, 175.0467f, 169.3083f},
     {{139, 400}, {149, 400}, {159, 400}, {169, 400}, {179, 400}, {189, 400}},
     12,
     9,
     192},
    // Aim (straight down) + 15, + 5, - 5, - 15 degrees counter-clockwise.
    {"FourWayFan",
     made<QianFangDuoDianSingleBulletEmitter>(0, 9),
     "1.png",
     2.5f,
     {165, 175, 185, 195},
     repeated(kVolleyPoint, 4),
     16,
     9,
     165},
    // About 30 degrees clockwise a frame: 0.5233333 rad.
    {"RotatingSpray",
     made<XuanZhuanBulletEmitter>(36, 0, true),
     "4.png",
     2.5f,
     {0},
     {kVolleyPoint},
     36,
     1,
     29.98474f},
    // 45 degrees apart on a ring of 10 around (164, 400), all flying down in parallel.
    {"MultipleShot",
     made<DuoGeBulletEmitter>(8, 0),
     "1.png",
     2.5f,
     std::vector<float>(8, 180.f),
     {{164, 410},
      {171.0711f, 407.0711f},
      {174, 400},
      {171.0711f, 392.9289f},
      {164, 390},
      {156.9289f, 392.9289f},
      {154, 400},
      {156.9289f, 407.0711f}},
     8,
     0},
    {"Laser", made<JiGuangBulletEmitter>(0, 0), "dl_pe_b_081.png", 15, {180}, {kVolleyPoint}, 1, 0},
};

class Pattern : public Emitters, public testing::WithParamInterface<PatternCase> {};

TEST_P(Pattern, FiresItsVolleysInShape) {
    const PatternCase& c = GetParam();
    EnemyBulletEmitter* gun = mount(c.make());
    FiringLog log(enemyShots());
    gun->ShootAt({0, 0}, nullptr);
    log.record();       // what ShootAt fired at once
    log.run(h(), 400);  // 6.7 s: every pattern has ended

    std::vector<Fired> first = log.volley(0);
    // This stops the test before the loop can index past the end of the row's vectors.
    ASSERT_EQ(first.size(), c.bearings.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        // The difference is taken without wrapping at 360, so a bearing in the table must be
        // written in the range that bearing() returns.
        EXPECT_NEAR(bearing(first[i].velocity), c.bearings[i], 1e-3);
        EXPECT_NEAR(first[i].velocity.length(), c.speed, 1e-4);
        EXPECT_NEAR(first[i].at.x, c.from[i].x, 1e-3);
        EXPECT_NEAR(first[i].at.y, c.from[i].y, 1e-3);
        EXPECT_EQ(first[i].batch, batchOf(c.frame));
    }
    EXPECT_EQ(static_cast<int>(log.fired.size()), c.bullets);
    // A pattern of one volley has no gaps and passes through this loop unchecked; the bullet total
    // above is what catches an unexpected second volley.
    for (int gap : log.gaps())
        EXPECT_EQ(gap, c.framesApart);
    if (c.nextBearing >= 0) {
        // Calling front() on an empty vector is undefined, so a missing second volley has to end
        // the test here.
        ASSERT_FALSE(log.volley(1).empty());
        EXPECT_NEAR(bearing(log.volley(1).front().velocity), c.nextBearing, 2e-3);
    }
    EXPECT_FALSE(gun->isFiring());
}

INSTANTIATE_TEST_SUITE_P(Emitters, Pattern, testing::ValuesIn(kPatterns),
                         [](const testing::TestParamInfo<PatternCase>& pattern) {
                             return pattern.param.name;
                         });

TEST_F(Emitters, TheStreamKeepsTheDirectionItTookWhateverTheCraftDoes) {
    Player* craft = PlayingScene::current()->getPlayer();
    craft->setPosition(Vec2{64, 100});
    auto* gun = mount(LianXuBulletEmitter::create());
    gun->setshootCountMax(10);
    FiringLog log(enemyShots());
    gun->ShootAt({0, 0}, craft);
    // The aim runs from the point ShootAt uses, (164, 400), and not from the volley point: (-100,
    // -300) made 2.5 long is about (-0.79, -2.37).
    const Vec2 aim = (Vec2{64, 100} - Vec2{164, 400}).normalized() * 2.5f;
    log.run(h(), 30);
    // After 30 frames, with shots 9 frames apart, most of the ten are still to come, so a gun that
    // aimed afresh for each shot would show up in the log.
    craft->setPosition(Vec2{250, 200});
    log.run(h(), 120);
    ASSERT_EQ(log.fired.size(), 10u);
    for (const Fired& shot : log.fired) {
        EXPECT_NEAR(shot.velocity.x, aim.x, 1e-5);
        EXPECT_NEAR(shot.velocity.y, aim.y, 1e-5);
    }
}

TEST_F(Emitters, VolleysFollowTheOwnerAndFlashAtTheGun) {
    auto* gun = mount(KuoSanBulletEmitter::create());
    FiringLog log(enemyShots());
    gun->ShootAt({0, -20}, nullptr);
    log.run(h(), 9);
    ASSERT_EQ(log.volley(0).size(), 24u);
    // Owner (160, 400) plus the offset (0, -20) plus the volley's (-4, -10) gives (156, 370). With
    // the owner moved to (100, 300) the same sum gives (96, 270) further down.
    EXPECT_EQ(log.volley(0).front().at, (Vec2{156, 370}));
    EXPECT_TRUE(gun->geteffectSprite()->isVisible());
    EXPECT_EQ(gun->geteffectSprite()->getPosition(), (Vec2{0, -20}));
    // These steps bypass the log, so they must end before the second ring, due 9 frames after the
    // first. The owner is moved in that gap and the next 4 logged frames catch the ring.
    h().step(7);  // the flash blinks twice in 0.1 s and is put away
    EXPECT_FALSE(gun->geteffectSprite()->isVisible());

    owner->setPosition(Vec2{100, 300});
    log.run(h(), 4);
    ASSERT_EQ(log.volley(1).size(), 24u);
    EXPECT_EQ(log.volley(1).front().at, (Vec2{96, 270}));
}

TEST_F(Emitters, AGunWithoutTheFlashNeverShowsIt) {
    auto* gun = mount(LianXuBulletEmitter::create());
    gun->setshootCountMax(3);
    gun->setcanPlayNormalEffect(false);
    gun->ShootAt({0, 0}, nullptr);
    // The flash lasts about 0.1 s, so it is looked for after each frame; a single look at the end
    // would miss it. Three shots 9 frames apart fit well inside the 40 frames.
    for (int frame = 0; frame < 40; ++frame) {
        h().step();
        EXPECT_FALSE(gun->geteffectSprite()->isVisible());
    }
}

TEST_F(Emitters, EachRingStartsALittleCounterClockwiseOfTheLast) {
    auto* gun = mount(KuoSanBulletEmitter::create());
    FiringLog log(enemyShots());
    gun->ShootAt({0, 0}, nullptr);
    log.run(h(), 20);
    // With x given before y, atan2 measures clockwise from straight up, in radians from -pi to pi.
    // The first ring starts at 0 and the second at 6.28, which reads as about -0.0032, so the
    // difference comes out positive without any wrapping.
    float first = std::atan2(log.volley(0).front().velocity.x, log.volley(0).front().velocity.y);
    float second = std::atan2(log.volley(1).front().velocity.x, log.volley(1).front().velocity.y);
    // 24 steps of 3.14 / 12 come 0.0032 rad short of a turn.
    EXPECT_NEAR(first - second, 2 * 3.141592653589793 - 6.28, 1e-4);
}

TEST_F(Emitters, StreamsAndTheFanThatHoldTheOwnerStillLetItGoWhenDone) {
    for (bool fan : {false, true}) {
        SCOPED_TRACE(fan ? "forward fan" : "channel stream");
        // The test holds the owner itself and then watches for the gun to release it. It is set
        // again on each pass because the first gun has by then let the owner go.
        owner->setCanMove(false);
        // The cast gives both branches of the conditional one common type; pointers to two sibling
        // emitter classes would not compile.
        EnemyBulletEmitter* gun =
            fan ? static_cast<EnemyBulletEmitter*>(mount(QianFangDuoDianBulletEmitter::create()))
                : mount(TongDaoBulletEmitter::create());
        gun->setshootCountMax(4);
        gun->ShootAt({0, 0}, nullptr);
        h().step(8);
        EXPECT_FALSE(owner->getcanMove());
        h().stepSeconds(1.0);
        EXPECT_TRUE(owner->getcanMove());
        // The first gun is taken off so that it cannot be the one that releases the owner in the
        // second pass.
        gun->removeFromParent();
    }
}

TEST_F(Emitters, AnOwnersDeathSilencesItsGuns) {
    auto* rings = mount(KuoSanBulletEmitter::create());
    auto* spray = mount(XuanZhuanBulletEmitter::create());
    // The spray fires one bullet a frame, so 1000 keeps it busy far beyond the frames stepped
    // here, and its silence can come from nothing but the owner's death.
    spray->setshootCountMax(1000);
    FiringLog log(enemyShots());
    rings->ShootAt({0, 0}, nullptr);
    spray->ShootAt({0, 0}, nullptr);
    log.run(h(), 10);
    // More than the 24 bullets of one ring means that both guns had begun: the spray alone could
    // not reach that in 10 frames.
    ASSERT_GT(log.fired.size(), 24u);

    owner->takeDamage(owner->getlife());
    ASSERT_TRUE(owner->getDeath());
    size_t firedBefore = log.fired.size();
    // The rings gun is used again after this wait, so the wait must stay shorter than the time the
    // wreck, which holds the guns, remains on the stage.
    log.run(h(), 120);  // a wreck lingers; it must not fire meanwhile
    EXPECT_EQ(log.fired.size(), firedBefore);
    EXPECT_FALSE(rings->geteffectSprite()->isVisible());

    // Nor does a new order to fire start anything.
    rings->ShootAt({0, 0}, nullptr);
    log.run(h(), 30);
    EXPECT_EQ(log.fired.size(), firedBefore);
}

TEST_F(Emitters, ANewShootAtCutsTheRunningPatternShort) {
    auto* gun = mount(LianXuBulletEmitter::create());
    gun->setshootCountMax(10);
    FiringLog log(enemyShots());
    gun->ShootAt({0, 0}, nullptr);
    log.run(h(), 20);  // two shots
    gun->setshootCountMax(3);
    gun->ShootAt({30, 0}, nullptr);
    log.run(h(), 200);
    // Two shots of the first order and three of the second. Had the first gone on, its remaining
    // eight would be counted too. The third shot starts at 160 + 30 - 4 = 186, which shows that it
    // belongs to the new order.
    ASSERT_EQ(log.fired.size(), 5u);
    EXPECT_EQ(log.fired[2].at, (Vec2{186, 390}));
}

TEST_F(Emitters, AimsDownWithoutACraftAndKeepsItsAimWhenTheCraftSitsOnTheGun) {
    Player* craft = PlayingScene::current()->getPlayer();
    auto* gun = mount(DuoGeBulletEmitter::create());
    // With a count of 1 each ShootAt fires one bullet at once, so the three calls below leave
    // three bullets for a single record(), without a step between them.
    gun->setshootCountMax(1);
    FiringLog log(enemyShots());

    craft->setPosition(Vec2{64, 100});
    gun->ShootAt({0, 0}, craft);
    const Vec2 aim = (Vec2{64, 100} - Vec2{164, 400}).normalized();
    EXPECT_EQ(gun->getvelocity(), aim);

    // A craft right on the gun gives no direction: the last one stands.
    craft->setPosition(Vec2{164, 400});
    // The craft now sits exactly on the aiming point, so the difference is (0, 0), which has no
    // direction and would give NaN if divided by its length.
    gun->ShootAt({0, 0}, craft);
    EXPECT_EQ(gun->getvelocity(), aim);

    // A craft off the stage (between lives, or gone) is no target.
    RefPtr<Player> keep(craft);
    // The reference taken above keeps the craft alive once its parent lets go of it, since it is
    // still passed to ShootAt afterwards.
    craft->removeFromParent();
    gun->ShootAt({0, 0}, craft);
    EXPECT_EQ(gun->getvelocity(), (Vec2{0, -1}));
    log.record();
    ASSERT_EQ(log.fired.size(), 3u);
    EXPECT_EQ(log.fired.back().velocity, (Vec2{0, -2.5f}));
    for (const Fired& shot : log.fired)
        EXPECT_FALSE(std::isnan(shot.velocity.x) || std::isnan(shot.velocity.y));
}

TEST_F(Emitters, TheSweepFansUpToTenDegreesCounterClockwiseOfItsAim) {
    auto* gun = mount(ShaoSheBulletEmitter::create());
    FiringLog log(enemyShots());
    gun->ShootAt({0, 0}, nullptr);  // times 0: 16 shots
    log.run(h(), 200);
    ASSERT_EQ(log.fired.size(), 16u);
    // The limits start beyond any expected bearing, so the first shot replaces both.
    float lowest = 360, highest = 0;
    for (const Fired& shot : log.fired) {
        // Counter-clockwise of straight down is toward the right: bearings below 180.
        lowest = std::min(lowest, bearing(shot.velocity));
        highest = std::max(highest, bearing(shot.velocity));
        EXPECT_NEAR(shot.velocity.length(), 5, 1e-4);
    }
    EXPECT_GT(lowest, 170.f);
    EXPECT_LE(highest, 180.f);
    EXPECT_GT(highest - lowest, 3.f);  // not one fixed line
}

TEST_F(Emitters, TheLaserChargesForItsTimeThenFiresOnce) {
    auto* gun = mount(JiGuangBulletEmitter::create());
    gun->settimes(2);
    FiringLog log(enemyShots());
    gun->ShootAt({0, 0}, nullptr);
    EXPECT_TRUE(gun->getchargeSprite()->isVisible());
    // Two seconds are 120 frames, so after 118 the charge is still running. The next 60 leave room
    // for a second shot, which must not come.
    log.run(h(), 118);
    EXPECT_TRUE(log.fired.empty());
    log.run(h(), 60);
    ASSERT_EQ(log.fired.size(), 1u);
    EXPECT_NEAR(log.fired.front().frame, 120, 1);
    EXPECT_TRUE(gun->getfiring());
}

}  // namespace
