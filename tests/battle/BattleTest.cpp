#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "battle/Base.h"
#include "battle/PlayingScene.h"
#include "battle/craft/ChosenCraft.h"
#include "battle/craft/Player.h"
#include "battle/hud/HudLayer.h"
#include "data/Base64.h"
#include "data/QoUserAppInfo.h"
#include "data/RoleObject.h"
#include "engine/actions/Actions.h"
#include "engine/assets/AnimationCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/PropertyList.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frame/AudioManager.h"
#include "frame/GameEvents.h"
#include "frame/HostBridge.h"
#include "kit/BaseProgress.h"
#include "kit/GameBox.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

int countCalls(const DesktopHostBridge& host, const std::string& method) {
    return static_cast<int>(std::count(host.calls().begin(), host.calls().end(), method));
}

// A battle on the stage, started from the profile as the loading screen would.
class Battle : public GameTest {
protected:
    PlayingScene* start(int profileLives = 3) {
        QoUserAppInfo::ShareUserAppInfo()->life = profileLives;
        PlayingScene* battle = PlayingScene::SharedPlayingScene();
        battle->startGameWithLevel(0);
        h().run(battle);
        h().step();
        return battle;
    }
    Player& craft() { return *PlayingScene::current()->getPlayer(); }
};

struct LivesCase {
    int profileLife;
    int battleLives;
};

void PrintTo(const LivesCase& c, std::ostream* os) {
    *os << c.profileLife << " in the profile";
}

class BattleLives : public Battle, public testing::WithParamInterface<LivesCase> {};

TEST_P(BattleLives, ThreeLivesOnlyWithMoreThanTwoInTheProfile) {
    start(GetParam().profileLife);
    EXPECT_EQ(craft().GetLifeMax(), GetParam().battleLives);
    EXPECT_EQ(craft().GetLifeCount(), GetParam().battleLives);
    // One small craft picture per life beyond the one in play.
    auto* icons = PlayingScene::current()->getm_HudLayer()->getplayerLifeSprite();
    EXPECT_EQ(static_cast<int>(icons->getChildrenCount()), GetParam().battleLives - 1);
}

INSTANTIATE_TEST_SUITE_P(Profiles, BattleLives,
                         testing::Values(LivesCase{0, 1}, LivesCase{2, 1}, LivesCase{3, 3},
                                         LivesCase{10, 3}));

TEST_F(Battle, ScoreAndKillsAddUpAndTheHudShowsTheScore) {
    PlayingScene* battle = start();
    battle->setPoint(30);
    battle->setPoint(120);
    battle->setDamageEnemyCount();
    battle->setDamageEnemyCount();
    EXPECT_EQ(battle->getPlayerPoint(), 150);
    EXPECT_EQ(battle->getdamagedEnemyCount(), 2);
    ASSERT_NE(battle->getm_HudLayer()->getpointLabel(), nullptr);
    EXPECT_EQ(battle->getm_HudLayer()->getpointLabel()->getString(), "150");
    const auto& life = battle->getm_HudLayer()->getplayerLifeSprite()->getChildren();
    ASSERT_EQ(life.size(), 2u);
    EXPECT_FLOAT_EQ(life[0]->getPositionX(), 5);
    EXPECT_FLOAT_EQ(life[1]->getPositionX(), 37);
}

struct CoinsCase {
    int score;
    int coins;
};

void PrintTo(const CoinsCase& c, std::ostream* os) {
    *os << "score " << c.score;
}

class LeavingBattle : public Battle, public testing::WithParamInterface<CoinsCase> {};

// The way out of the pause panel ends the battle: its score is paid then, and the tear-down
// after it pays nothing more.
TEST_P(LeavingBattle, TurnsTheScoreIntoCoinsOnce) {
    PlayingScene* battle = start();
    int before = QoUserAppInfo::ShareUserAppInfo()->coins;
    battle->setPoint(GetParam().score);
    battle->pauseGame();
    battle->leave("the test leaves");
    PlayingScene::reset();
    EXPECT_EQ(PlayingScene::current(), nullptr);
    restart();  // what was saved, not just what is in memory
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->coins, before + GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Scores, LeavingBattle,
                         testing::Values(CoinsCase{1999, 19}, CoinsCase{99, 0}, CoinsCase{0, 0},
                                         CoinsCase{100, 1}));

// Tearing a battle down in flight (the game closed, the shared state reset) is no end of it:
// nothing is saved, neither the score nor what the profile holds in memory only.
TEST_F(Battle, ATearDownInFlightWritesNothing) {
    PlayingScene* battle = start();
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    const int coins = profile->coins, gems = profile->gems;
    battle->setPoint(1999);
    profile->gems = gems + 77;  // in memory only: a save would keep it
    PlayingScene::reset();
    restart();
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->coins, coins);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->gems, gems);
}

// The battle's phase moves only along its ways, each step logged with its reason.
TEST_F(Battle, ThePhaseRefusesAnImpossibleStepAndLogsEachStep) {
    PlayingScene* battle = start();
    const LogLevel level = Log::level();
    Log::setLevel(LogLevel::Debug);
    testing::internal::CaptureStderr();
    const bool panelInFlight = battle->enterPhase(BattlePhase::LevelPanel, "no boss is down");
    const bool paused = battle->enterPhase(BattlePhase::Paused, "the player pauses");
    const bool wonWhilePaused = battle->enterPhase(BattlePhase::LevelWon, "no boss is down");
    const std::string log = testing::internal::GetCapturedStderr();
    Log::setLevel(level);
    EXPECT_FALSE(panelInFlight);
    EXPECT_TRUE(paused);
    EXPECT_FALSE(wonWhilePaused);
    EXPECT_EQ(battle->phase(), BattlePhase::Paused);
    EXPECT_TRUE(battle->getm_HudLayer()->getpauseSprite()->isVisible());
    EXPECT_NE(log.find("battle phase: flying -> level panel refused (no boss is down)"), std::string::npos)
        << log;
    EXPECT_NE(log.find("battle phase: flying -> paused (the player pauses)"), std::string::npos) << log;
    EXPECT_NE(log.find("battle phase: paused -> level won refused"), std::string::npos) << log;
}

// A node that counts its own per-frame steps while it is on the stage.
class Stepper : public Node {
public:
    static Stepper* create() { return engine::create<Stepper>(); }
    void onEnter() override {
        Node::onEnter();
        scheduleUpdate();
    }
    void update(float) override { ++steps; }
    int steps = 0;
};

TEST_F(Battle, AfterResetNoCallBackOfTheBattleRunsAndNothingComesBack) {
    PlayingScene* battle = start();
    // The call-backs a battle lives on: a timer on the craft, a delayed call on the actor
    // layer, a one-off timer on the display and a per-frame step among the actors.
    int calls = 0;
    battle->getPlayer()->schedule("probe", [&calls](float) { ++calls; });
    battle->getPlayerLayer()->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&calls] { ++calls; })}));
    battle->getm_HudLayer()->scheduleOnce(
        "probe", [&calls](float) { ++calls; }, 0.5f);
    Stepper* stepper = Stepper::create();
    battle->getPlayerLayer()->addChild(stepper);
    RefPtr<Stepper> steps(stepper);
    RefPtr<Player> flown(battle->getPlayer());  // the craft's own blink ends at 2 s
    h().step(10);
    ASSERT_EQ(calls, 10);
    ASSERT_EQ(steps->steps, 10);

    PlayingScene::reset();  // a fade would keep the scene on the stage a moment longer
    h().step(200);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(steps->steps, 10);
    EXPECT_FALSE(flown->isHittable());  // its blink never ended
    EXPECT_EQ(PlayingScene::current(), nullptr);

    // The next scene takes the stage and the battle is freed: whatever still pointed into it
    // would fire into freed memory here.
    h().run(Scene::create());
    h().step(200);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(PlayingScene::current(), nullptr);
}

TEST_F(Battle, ToolStocksHoldAtMostNine) {
    PlayingScene* battle = start();
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    profile->addCount = 8;
    battle->addAttackCount(1);
    EXPECT_EQ(profile->addCount, 9);
    battle->addAttackCount(1);
    EXPECT_EQ(profile->addCount, 9);
    profile->nukeCount = 9;
    battle->addNukeCount(3);
    EXPECT_EQ(profile->nukeCount, 9);
}

TEST_F(Battle, CraftIsSafeWhileItBlinksThenLosesALifeAndRespawns) {
    start(10);
    EXPECT_FALSE(craft().isHittable());
    EXPECT_TRUE(craft().getcanEatArt());
    EXPECT_FLOAT_EQ(craft().gethealthMax(), 2.5f);  // MaxLife 100 and Life 50 of the fixture craft
    h().stepSeconds(2.0);
    ASSERT_TRUE(craft().isHittable());

    craft().takeDamage(1.0f);
    EXPECT_FLOAT_EQ(craft().gethealth(), 1.5f);
    h().stepSeconds(0.15);  // the health bar slides to what is left
    EXPECT_NEAR(PlayingScene::current()->getm_HudLayer()->getbloodProgress()->getbar()->getPercentage(), 60,
                1e-3);
    craft().takeDamage(1.5f);
    EXPECT_EQ(craft().GetLifeCount(), 2);
    EXPECT_FALSE(craft().isHittable());
    EXPECT_FALSE(craft().getcanEatArt());
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->life, 9);  // one life spent, not set to 2
    EXPECT_EQ(PlayingScene::current()->getm_HudLayer()->getplayerLifeSprite()->getChildrenCount(), 1u);

    // The explosion lasts 0.8 s; then the craft is back at the bottom centre, blinking.
    craft().setPosition(Vec2{50, 300});
    h().stepSeconds(0.8);
    EXPECT_TRUE(craft().getcanEatArt());
    EXPECT_FLOAT_EQ(craft().getPositionX(), h().winSize().width / 2);
    EXPECT_FLOAT_EQ(craft().getPositionY(), 100);
    EXPECT_FALSE(craft().isHittable());
}

TEST_F(Battle, LastLifeEndsTheGameAndLeavesTheCraftWhereItExploded) {
    start(1);
    h().stepSeconds(2.0);
    craft().setPosition(Vec2{80, 200});
    craft().takeDamage(100);
    EXPECT_EQ(QoUserAppInfo::ShareUserAppInfo()->life, 0);
    h().stepSeconds(1.0);
    EXPECT_TRUE(PlayingScene::current()->getm_HudLayer()->getisPaused());  // the game-over path
    EXPECT_EQ(craft().getPosition(), (Vec2{80, 200}));
    EXPECT_FALSE(craft().isHittable());
}

TEST_F(Battle, ShieldTurnsAwayAllDamageAndShowsItsPicture) {
    start();
    h().stepSeconds(2.0);
    craft().setShield(true);
    craft().takeDamage(100);
    EXPECT_FLOAT_EQ(craft().gethealth(), craft().gethealthMax());
    EXPECT_EQ(craft().GetLifeCount(), 3);
}

TEST_F(Battle, DragMovesTheCraftByTheFingersDisplacement) {
    start();
    Vec2 before = craft().getPosition();
    // Far from the craft: the craft never jumps to the finger.
    h().touchBegin({250, 450});
    h().touchMove({252, 450});  // 2 points: below the threshold
    h().step(2);
    EXPECT_EQ(craft().getPosition(), before);
    h().touchMove({253.5f, 450});  // 3.5 points from the accepted position
    h().step(2);                   // the move vector written in one frame is flown in the next
    EXPECT_NEAR(craft().getPositionX(), before.x + 3.5f, 1e-4);
    h().step(3);
    EXPECT_NEAR(craft().getPositionX(), before.x + 3.5f, 1e-4);  // a finger at rest moves nothing

    // A second finger does not take over: its move would show a frame after it is read.
    h().touchBegin({10, 10}, 1);
    h().touchMove({60, 60}, 1);
    h().step(3);
    EXPECT_NEAR(craft().getPositionX(), before.x + 3.5f, 1e-4);
    EXPECT_NEAR(craft().getPositionY(), before.y, 1e-4);
    h().touchEnd({60, 60}, 1);
    // The first finger still steers once the second has gone.
    h().touchMove({263.5f, 450});
    h().step(3);
    EXPECT_NEAR(craft().getPositionX(), before.x + 13.5f, 1e-4);
    h().touchEnd({263.5f, 450});
}

TEST_F(Battle, CraftStaysOnScreenAtTheEdges) {
    start();
    Size win = h().winSize();
    Size size = craft().getContentSize();
    ASSERT_FLOAT_EQ(size.height, 40);  // the fixture craft is 30 x 40 points
    h().drag({100, 100}, {100 + 2 * win.width, 100 + 2 * win.height}, 20);
    h().step(2);
    EXPECT_FLOAT_EQ(craft().getPositionY(), win.height - 20);
    EXPECT_FLOAT_EQ(craft().getPositionX(), win.width - 15);
    h().drag({300, 500}, {-400, -900}, 20);
    h().step(2);
    EXPECT_FLOAT_EQ(craft().getPositionY(), 20);
    EXPECT_FLOAT_EQ(craft().getPositionX(), 15);
}

struct PauseCase {
    const char* name;
    std::function<void(Harness&)> send;
};

void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

class BattlePause : public Battle, public testing::WithParamInterface<PauseCase> {};

TEST_P(BattlePause, FreezesTheActorsAndTheSteering) {
    start();
    Player& player = craft();
    GetParam().send(h());
    EXPECT_TRUE(PlayingScene::current()->getm_HudLayer()->getisPaused());
    EXPECT_FALSE(PlayingScene::current()->getPlayerLayer()->isRunning());
    Vec2 frozen = player.getPosition();
    h().drag({100, 100}, {200, 200});
    EXPECT_EQ(player.getPosition(), frozen);  // no steering while paused
}

INSTANTIATE_TEST_SUITE_P(Causes, BattlePause,
                         testing::Values(PauseCase{"the back key", [](Harness& h) { h.backKey(); }},
                                         // what the application posts when it leaves the foreground
                                         PauseCase{"the background notification", [](Harness& h) {
                                                       h.post(kEnterBackgroundNotification);
                                                   }}));

TEST_F(Battle, ADialogSilencesTheDisplayFromTheFirstOneOpenedToTheLastOneClosed) {
    QoUserAppInfo::ShareUserAppInfo()->music = true;
    PlayingScene* battle = start();
    HudLayer* hud = battle->getm_HudLayer();
    const int menuTrack = timesPlayed("game_bg0");
    const int battleTrack = timesPlayed("game_bg5");
    const int bannersHidden = countCalls(host(), "fnSetHideAd");

    battle->showPopLayer(Layer::create());
    battle->showPopLayer(Layer::create());  // replaces the first: the display is not left twice
    EXPECT_FALSE(hud->isRunning());
    EXPECT_EQ(timesPlayed("game_bg0"), menuTrack + 1);
    EXPECT_EQ(AudioEngine::instance().backgroundMusic(), AudioManager::GetMusicFile("game_bg0"));
    h().post(kEnterBackgroundNotification);  // not listened for while a dialog is up
    EXPECT_FALSE(hud->getisPaused());
    EXPECT_TRUE(battle->getPlayerLayer()->isRunning());

    battle->hidePopLayer();
    battle->hidePopLayer();  // nothing left to close: the display is not entered twice
    EXPECT_TRUE(hud->isRunning());
    EXPECT_EQ(timesPlayed("game_bg5"), battleTrack + 1);
    EXPECT_EQ(AudioEngine::instance().backgroundMusic(), AudioManager::GetMusicFile("game_bg5"));
    EXPECT_EQ(countCalls(host(), "fnSetHideAd"), bannersHidden + 1);  // the banner goes with the dialog
    h().post(kEnterBackgroundNotification);                           // listened for again
    EXPECT_TRUE(hud->getisPaused());
    EXPECT_FALSE(battle->getPlayerLayer()->isRunning());
}

TEST_F(Battle, WithoutItsCraftTheBattleLogsAndGoesOn) {
    // A craft whose pictures are not among the frames, nor the starter's it would fly drawn
    // as, cannot be made.
    chosen_craft::role()->setDisplayImg("no_such_craft_");
    PlistValue crafts = PropertyList::load(std::string(ZEPHRAK_GAME_FIXTURES) + "/config/roles.plist");
    const std::string noStarter = "no_such_starter_";
    crafts.array()[0].array()[6] =
        PlistValue(Base64::SaveDataTo64(reinterpret_cast<const unsigned char*>(noStarter.data()),
                                        static_cast<unsigned int>(noStarter.size())));
    ASSERT_TRUE(PropertyList::save(crafts, FileUtils::instance().downloadDir() + "/config/roles.plist"));
    const LogLevel level = Log::level();
    Log::setLevel(LogLevel::Error);
    testing::internal::CaptureStderr();
    PlayingScene* battle = start();
    const std::string log = testing::internal::GetCapturedStderr();
    Log::setLevel(level);
    EXPECT_EQ(battle->getPlayer(), nullptr);
    EXPECT_NE(log.find("no craft"), std::string::npos) << log;

    h().step(120);
    battle->setPoint(150);
    battle->setDamageEnemyCount();
    battle->shootAddWeapon();
    battle->gameOver();  // needs a craft: nothing happens
    h().drag({100, 100}, {200, 200});
    EXPECT_EQ(battle->getm_HudLayer()->getpointLabel()->getString(), "150");
    EXPECT_FALSE(battle->getm_HudLayer()->getisPaused());
    h().backKey();
    EXPECT_TRUE(battle->getm_HudLayer()->getisPaused());
    PlayingScene::reset();
    EXPECT_EQ(PlayingScene::current(), nullptr);
}

// An actor that records its own end.
class Probe : public Base {
public:
    static Probe* create() { return engine::create<Probe>(); }
    void Death() override { ++deaths; }
    int deaths = 0;
};

struct EdgeCase {
    Vec2 at;
    bool inside;
};

// The stand-ins above 1000 read as the window's width or height.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    auto coordinate = [os](float v, const char* window) {
        if (v > 1000)
            *os << window;
        else
            *os << v;
    };
    *os << "at (";
    coordinate(c.at.x, "W");
    *os << ", ";
    coordinate(c.at.y, "H");
    *os << ")";
}

class ScreenRect : public GameTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(ScreenRect, BorderCountsAsInside) {
    Size win = h().winSize();
    RefPtr<Probe> probe = Probe::create();
    Vec2 at = GetParam().at;
    if (at.x > 1000) at.x = win.width;  // stand-ins for the window's own size
    if (at.y > 1000) at.y = win.height;
    probe->setPosition(at);
    probe->isInScreenRect();
    EXPECT_EQ(probe->deaths, GetParam().inside ? 0 : 1);
    EXPECT_EQ(probe->GetDamageRect(), (Rect{0, 0, 0, 0}));
    EXPECT_FALSE(probe->isHittable());
}

INSTANTIATE_TEST_SUITE_P(Edges, ScreenRect,
                         testing::Values(EdgeCase{{-1, -1}, true}, EdgeCase{{9999, 9999}, true},
                                         EdgeCase{{-1.01f, 0}, false}, EdgeCase{{0, 9999 + 1}, true},
                                         EdgeCase{{160, -1.5f}, false}));

TEST_F(Battle, AnimationsAreBuiltOncePerFramesDelayAndPrefix) {
    RefPtr<Probe> probe = Probe::create();
    auto* a = probe->LoadAnimationActionEndFrame(4, 1, 0.05f, "dl_pe_a_06");
    auto* b = probe->LoadAnimationActionEndFrame(4, 1, 0.05f, "dl_pe_a_06");
    auto* c = probe->LoadAnimationActionEndFrame(4, 1, 0.1f, "dl_pe_a_06");
    auto* d = probe->LoadAnimationActionEndFrame(3, 1, 0.05f, "dl_pe_a_06");
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getAnimation(), b->getAnimation());
    EXPECT_NE(a->getAnimation(), c->getAnimation());
    EXPECT_NE(a->getAnimation(), d->getAnimation());
    EXPECT_NE(a->getAnimation(),
              probe->LoadAnimationActionEndFrame(4, 2, 0.05f, "dl_pe_a_06")->getAnimation());
    EXPECT_NE(a->getAnimation(),
              probe->LoadAnimationActionEndFrame(4, 1, 0.05f, "dl_pe_a_07")->getAnimation());
    EXPECT_NE(AnimationCache::instance().getAnimation("4_1_0.050000_dl_pe_a_06"), nullptr);
    // Emptied, the cache is filled again under the same name by the next request.
    AnimationCache::instance().removeAll();
    auto* again = probe->LoadAnimationActionEndFrame(4, 1, 0.05f, "dl_pe_a_06");
    EXPECT_EQ(AnimationCache::instance().getAnimation("4_1_0.050000_dl_pe_a_06"), again->getAnimation());
    auto* single = probe->LoadAnimationActionEndFrame(2, 2, 0.25f, "x");
    EXPECT_FLOAT_EQ(single->getDuration(), 0.25f);
    probe->LoadAnimationActionEndFrame(2, 1, 0.1f, "");
    EXPECT_EQ(AnimationCache::instance().getAnimation("2_1_0.100000_"),
              nullptr);  // an empty prefix is not kept
}

}  // namespace
