/*
 * Checks that a battle holds still while it is paused and moves on again once the count after
 * "Resume" has run out. The fixture sets up a battle with several independent kinds of movement,
 * takes a snapshot of them, lets game time pass and compares a second snapshot with the first. The
 * pause has two stages, first the panel and then a count of about three seconds, and the tests
 * step just short of a deadline and then just past it. Shield, notice and tool cooldowns are
 * checked the same way.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "battle/PlayingBackground.h"
#include "battle/enemies/emitters/XuanZhuanBulletEmitter.h"
#include "battle/hud/ResumeTimer.h"
#include "battle/hud/TipIcon.h"
#include "engine/scene/Layer.h"
#include "frame/GameEvents.h"
#include "frame/SceneManager.h"
#include "tests/battle/hud/HudStage.h"

using namespace engine;

namespace {

// What moves in a running battle: the backdrop, an enemy shot in flight, the shots an
// enemy's gun has out, and a timer on an actor.
struct Motion {
    float backdropY = 0;
    float shotY = 0;
    size_t enemyShots = 0;
    int actorTicks = 0;
    // Floats are compared exactly on purpose: a frozen battle must not drift at all, so even a
    // tiny movement makes two snapshots differ.
    bool operator==(const Motion&) const = default;
};

// GoogleTest uses this to print both snapshots when a comparison fails, which shows which of the
// four values moved.
std::ostream& operator<<(std::ostream& out, const Motion& m) {
    return out << "{backdrop " << m.backdropY << ", shot " << m.shotY << ", " << m.enemyShots << " shots, "
               << m.actorTicks << " ticks}";
}

class HudPause : public HudStage {
protected:
    // A gunner at the side with its spray going, a slow shot far from the craft, and a
    // timer counting on the gunner.
    void fillTheBattle() {
        startQuietBattle();
        Enemy* gunner = addEnemy({40, 420}, 1e6f);
        auto* spray = XuanZhuanBulletEmitter::create();
        spray->setshootCountMax(1000);
        gunner->addChild(spray);
        spray->ShootAt({0, -20}, &craft());
        gunner->schedule("tick", [this](float) { ++ticks; });
        shot = fireEnemyShot({290, 450}, {0, -0.2f});
        // Lets the spray, the shot and the timer get under way, so that a later snapshot is of a
        // battle already in motion.
        h().step(20);
    }
    // Call fillTheBattle() first: shot is null until then, and it is read here without a check.
    // The shot must also still be in flight.
    Motion motion() {
        auto* backdrop = static_cast<PlayingBackground*>(battle().getPlayerLayer()->getChildByTag(999));
        return {backdrop->getbackgroundArray()[0]->getPositionY(), shot->getPositionY(),
                enemyShots().getBulletCount(), ticks};
    }
    bool pausePanelShown() { return hud().getpauseSprite()->isVisible(); }
    // The count exists as a tagged child of the display while it runs, so finding no such child
    // means it has ended or been dropped.
    bool countingDown() { return hud().getChildByTag(HudLayer::kResumeTimerTag) != nullptr; }

    int ticks = 0;
    Bullet* shot = nullptr;
};

// The three ways into the pause.
enum class PauseWay { PauseButton, BackKey, Background };

class PauseWays : public HudPause, public testing::WithParamInterface<PauseWay> {
protected:
    void pause() {
        switch (GetParam()) {
            case PauseWay::PauseButton:
                tapNode(hud().getpauseMenuxxx());
                break;
            case PauseWay::BackKey:
                h().backKey();
                break;
            case PauseWay::Background:
                h().post(kEnterBackgroundNotification);
                break;
        }
    }
};

TEST_P(PauseWays, FreezeActorsTimersAndGunsUntilTheCountAfterResumeEnds) {
    fillTheBattle();
    pause();
    EXPECT_TRUE(pausePanelShown());
    EXPECT_TRUE(hud().getisPaused());
    EXPECT_FALSE(hud().getpauseMenuxxx()->getisClickable());
    EXPECT_FALSE(hud().getshieldSprite()->getisClickable());
    const Motion frozen = motion();
    h().stepSeconds(2);
    EXPECT_EQ(motion(), frozen);

    h().backKey();  // while paused the back key does nothing
    // A second request on top of the first must leave the panel up.
    h().post(kEnterBackgroundNotification);
    EXPECT_TRUE(pausePanelShown());

    tapPanelButton(hud().getpauseSprite(), HudLayer::kRightButtonTag);  // "Resume"
    EXPECT_FALSE(pausePanelShown());
    EXPECT_TRUE(countingDown());
    // The panel is gone but the battle must still be held: 2.9 s falls just short of the count's
    // end, and the 0.2 s below brings the total to 3.1 s, just past it.
    h().stepSeconds(2.9);
    EXPECT_EQ(motion(), frozen);
    EXPECT_TRUE(hud().getisPaused());

    h().stepSeconds(0.2);
    EXPECT_FALSE(countingDown());
    EXPECT_FALSE(hud().getisPaused());
    EXPECT_TRUE(hud().getpauseMenuxxx()->getisClickable());
    EXPECT_TRUE(hud().getshieldSprite()->getisClickable());
    h().step(10);
    const Motion going = motion();
    EXPECT_NE(going.backdropY, frozen.backdropY);
    EXPECT_LT(going.shotY, frozen.shotY);
    EXPECT_GT(going.actorTicks, frozen.actorTicks);
    // The number of shots only has to differ, while the shot's height must fall and the ticks must
    // grow.
    EXPECT_NE(going.enemyShots, frozen.enemyShots);
}

// Supplies the last part of each test's name, so the results must be distinct and made of letters
// and digits.
std::string wayName(const testing::TestParamInfo<PauseWay>& way) {
    switch (way.param) {
        case PauseWay::PauseButton:
            return "PauseButton";
        case PauseWay::BackKey:
            return "BackKey";
        case PauseWay::Background:
            break;
    }
    return "Background";
}

INSTANTIATE_TEST_SUITE_P(Hud, PauseWays,
                         testing::Values(PauseWay::PauseButton, PauseWay::BackKey, PauseWay::Background),
                         wayName);

TEST_F(HudPause, APaidShieldAndTheWeaponNoticeDoNotRunOutWhilePaused) {
    startQuietBattle();
    tapNode(hud().getshieldSprite());
    battle().showWeaponPowerUp();
    TipIcon* notice = hud().getweaponSprite();
    ASSERT_TRUE(notice->isVisible());
    h().stepSeconds(5);
    const float sweep = hud().getshieldSprite()->getaddWeaponTimer()->getPercentage();

    h().backKey();
    // Longer than the shield's and the notice's whole durations, so either would be over by now if
    // its clock ran during the pause.
    h().stepSeconds(30);
    EXPECT_TRUE(craft().getShield());
    EXPECT_FLOAT_EQ(hud().getshieldSprite()->getaddWeaponTimer()->getPercentage(), sweep);
    tapPanelButton(hud().getpauseSprite(), HudLayer::kRightButtonTag);
    h().stepSeconds(3.05);  // the count
    ASSERT_FALSE(hud().getisPaused());

    // Ten of the shield's fifteen seconds and five of the notice's ten are left.
    h().stepSeconds(4.8);
    EXPECT_TRUE(notice->isVisible());
    h().stepSeconds(0.4);
    EXPECT_FALSE(notice->isVisible());
    h().stepSeconds(4.6);
    EXPECT_TRUE(craft().getShield());
    EXPECT_TRUE(hud().getshieldSprite()->getisInCooding());
    h().stepSeconds(0.4);
    EXPECT_FALSE(craft().getShield());
    EXPECT_FALSE(hud().getshieldSprite()->getisInCooding());
}

TEST_F(HudPause, LeavingTheGameDuringTheCountShowsThePausePanelAgain) {
    fillTheBattle();
    h().backKey();
    tapPanelButton(hud().getpauseSprite(), HudLayer::kRightButtonTag);
    // Half of the count is used up here, so the 5 s below would end the pause if the count went on
    // behind the panel.
    h().stepSeconds(1.5);
    const Motion frozen = motion();
    h().post(kEnterBackgroundNotification);
    EXPECT_TRUE(pausePanelShown());
    EXPECT_FALSE(countingDown());
    h().stepSeconds(5);  // well past the count's end
    EXPECT_EQ(motion(), frozen);
    EXPECT_TRUE(hud().getisPaused());

    tapPanelButton(hud().getpauseSprite(), HudLayer::kRightButtonTag);
    // Enough for a whole new count, not just the 1.5 s that the interrupted one had left.
    h().stepSeconds(3.1);
    EXPECT_FALSE(hud().getisPaused());
    h().step(5);
    EXPECT_GT(motion().actorTicks, frozen.actorTicks);
}

// An empty tool pauses the battle and opens the store over it; closing the store leaves the
// battle paused, with the tools' cooldowns still held and every stock shown afresh.
TEST_F(HudPause, AStoreOverThePausedBattleKeepsItPausedAndRefreshesTheStocks) {
    int storesMade = 0;
    // An empty layer takes the store's place, and the counter shows that one tap opens it exactly
    // once.
    SceneManager::registerScreen(Screen::StorePop, [&storesMade] {
        ++storesMade;
        return Layer::create();
    });
    startQuietBattle();
    tapNode(hud().getshieldSprite());
    // Puts the shield's cooldown partway through, so that there is a sweep to hold still.
    h().stepSeconds(1);
    profile().magnet = 0;
    hud().updateTool();
    tapNode(hud().getmagnetSprite());
    EXPECT_EQ(storesMade, 1);
    EXPECT_TRUE(pausePanelShown());
    // The tap must neither take the stock below zero nor switch the magnet on.
    EXPECT_EQ(profile().magnet, 0);
    EXPECT_FALSE(battle().magnetActive);
    EXPECT_FALSE(hud().isRunning());  // under the store

    // Written straight to the profile with no updateTool() call after it, so the 7 expected at the
    // end has to come from the display's own refresh when the store closes.
    profile().nukeCount = 7;  // bought in the store
    const float sweep = hud().getshieldSprite()->getaddWeaponTimer()->getPercentage();
    SceneManager::hidePop();
    EXPECT_TRUE(hud().isRunning());
    EXPECT_TRUE(pausePanelShown());
    h().stepSeconds(5);
    EXPECT_FLOAT_EQ(hud().getshieldSprite()->getaddWeaponTimer()->getPercentage(), sweep);
    EXPECT_EQ(hud().getnukeSprite()->getval(), 7);
}

}  // namespace
