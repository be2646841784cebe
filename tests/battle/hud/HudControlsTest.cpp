// The battle worked from the keyboard or a pad, through the game's PlayerControls as the host
// fills them: the steer flies the craft, the presses fire the tools and pause, and the panels
// are worked by the focus.
#include <gtest/gtest.h>

#include <ostream>

#include "battle/craft/PlayerMoveComponent.h"
#include "engine/widgets/FocusRing.h"
#include "frame/PlayerControls.h"
#include "tests/battle/hud/HudStage.h"

using namespace engine;

namespace {

class HudControls : public HudStage {
protected:
    PlayerControls& controls() { return PlayerControls::shared(); }
};

struct SteerCase {
    const char* name;
    Vec2 way;
    bool precise;
    Vec2 perFrame;  // points the craft flies each frame
};

void PrintTo(const SteerCase& c, std::ostream* out) {
    *out << c.name;
}

class HudSteering : public HudControls, public testing::WithParamInterface<SteerCase> {};

TEST_P(HudSteering, TheCraftFliesTheHeldWayAtASteadySpeed) {
    startQuietBattle();
    const SteerCase& c = GetParam();
    h().step(5);
    const Vec2 start = craft().getPosition();
    controls().setSteer(c.way, c.precise);
    // The move the steer writes in one frame is flown in the next.
    h().step(1);
    const Vec2 first = craft().getPosition();
    h().step(30);
    Vec2 flown = craft().getPosition() - first;
    EXPECT_NEAR(flown.x, 30 * c.perFrame.x, 1e-3);
    EXPECT_NEAR(flown.y, 30 * c.perFrame.y, 1e-3);

    // Let go, the craft stands where it is.
    controls().setSteer({0, 0}, false);
    h().step(2);
    const Vec2 stopped = craft().getPosition();
    h().step(10);
    EXPECT_EQ(craft().getPosition(), stopped);
    EXPECT_NE(stopped, start);
}

constexpr float kDiagonal = PlayerMoveComponent::kSteerSpeed * 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Ways, HudSteering,
    testing::Values(SteerCase{"right", {1, 0}, false, {PlayerMoveComponent::kSteerSpeed, 0}},
                    SteerCase{"up", {0, 1}, false, {0, PlayerMoveComponent::kSteerSpeed}},
                    SteerCase{"left, precise", {-1, 0}, true, {-PlayerMoveComponent::kPreciseSteerSpeed, 0}},
                    // Two keys held make a diagonal no faster than one way.
                    SteerCase{"up and right", {1, 1}, false, {kDiagonal, kDiagonal}}));

TEST_F(HudControls, TheSteerAndTheFingerAddUp) {
    startQuietBattle();
    h().step(5);
    controls().setSteer({1, 0}, false);
    h().step(2);
    const Vec2 before = craft().getPosition();
    h().touchBegin({100, 300});
    h().step();
    h().touchMove({100, 320});
    h().step(2);  // the finger's 20 points up, flown a frame later, beside the keys' two frames
    Vec2 flown = craft().getPosition() - before;
    EXPECT_NEAR(flown.x, 3 * PlayerMoveComponent::kSteerSpeed, 1e-3);
    EXPECT_NEAR(flown.y, 20, 1e-3);
    h().touchEnd({100, 320});
}

TEST_F(HudControls, ThePresetOffsetHoldsTheCraftAboveThePointer) {
    startQuietBattle();
    h().step(5);
    controls().setPointerOffset(Vec2{0, 40});
    h().touchBegin({100, 200});
    h().stepSeconds(1);
    Vec2 at = craft().getPosition();
    EXPECT_NEAR(at.x, 100, 1e-3);
    EXPECT_NEAR(at.y, 240, 1e-3);
    // It slides there: never more than the catch-up a frame.
    h().touchMove({260, 200});
    h().step(2);
    EXPECT_NEAR(craft().getPosition().x - at.x, PlayerMoveComponent::kPointerCatchUp, 1e-3);
    h().touchEnd({260, 200});
}

struct ToolCase {
    ControlCommand command;
    int tool;  // ToolIcon's tag
};

class HudToolKeys : public HudControls, public testing::WithParamInterface<ToolCase> {};

TEST_P(HudToolKeys, APressFiresTheToolAsATapOnItsButtonDoes) {
    startQuietBattle();
    ToolIcon* icon = nullptr;
    for (ToolIcon* candidate :
         {hud().getshieldSprite(), hud().getmagnetSprite(), hud().getnukeSprite(), hud().getaddSprite()})
        if (candidate->getTag() == GetParam().tool) icon = candidate;
    ASSERT_NE(icon, nullptr);
    const int stock = icon->getval();
    ASSERT_GT(stock, 0);
    controls().press(GetParam().command);
    EXPECT_TRUE(icon->getisInCooding());
    EXPECT_EQ(icon->getval(), stock - 1);
    if (GetParam().tool == ToolIcon::kShieldTool) {
        EXPECT_TRUE(craft().getShield());
    }
    if (GetParam().tool == ToolIcon::kMagnetTool) {
        EXPECT_TRUE(battle().magnetActive);
    }
    // While it cools down a second press is nothing.
    controls().press(GetParam().command);
    EXPECT_EQ(icon->getval(), stock - 1);
}

INSTANTIATE_TEST_SUITE_P(Tools, HudToolKeys,
                         testing::Values(ToolCase{ControlCommand::Bomb, ToolIcon::kNukeTool},
                                         ToolCase{ControlCommand::Shield, ToolIcon::kShieldTool},
                                         ToolCase{ControlCommand::Magnet, ToolIcon::kMagnetTool},
                                         ToolCase{ControlCommand::Boost, ToolIcon::kAddWeaponTool}));

TEST_F(HudControls, PausePausesInFlightAndResumesOnThePausePanel) {
    startQuietBattle();
    controls().press(ControlCommand::Pause);
    EXPECT_EQ(battle().phase(), BattlePhase::Paused);
    EXPECT_TRUE(hud().getpauseSprite()->isVisible());
    // Paused, the tools wait.
    const int bombs = hud().getnukeSprite()->getval();
    controls().press(ControlCommand::Bomb);
    EXPECT_EQ(hud().getnukeSprite()->getval(), bombs);

    controls().press(ControlCommand::Pause);
    EXPECT_EQ(battle().phase(), BattlePhase::Resuming);
    // During the count a pause press is nothing; then the level flies on.
    controls().press(ControlCommand::Pause);
    EXPECT_EQ(battle().phase(), BattlePhase::Resuming);
    h().stepSeconds(HudLayer::kResumeDelay + 0.2);
    EXPECT_EQ(battle().phase(), BattlePhase::Flying);
}

TEST_F(HudControls, WithoutAPanelTheDirectionsSteerAndShowNoFocus) {
    startQuietBattle();
    controls().press(ControlCommand::Down);
    controls().press(ControlCommand::Press);
    EXPECT_EQ(battle().phase(), BattlePhase::Flying);
    // The level won, its panel not shown yet: the tools' buttons are still clickable.
    battle().currentLevelOver();
    h().step(2);
    ASSERT_EQ(battle().phase(), BattlePhase::LevelWon);
    controls().press(ControlCommand::Down);
    EXPECT_EQ(battle().getChildByName("focus ring"), nullptr);
}

TEST_F(HudControls, ThePausePanelIsWorkedByTheFocus) {
    startQuietBattle();
    controls().press(ControlCommand::Pause);
    ASSERT_EQ(battle().phase(), BattlePhase::Paused);
    // The first move lands on the panel's first button (Back); Right goes on to Resume.
    controls().press(ControlCommand::Right);
    FocusRing* ring = FocusRing::of(battle());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->focused(), panelButton(hud().getpauseSprite(), HudLayer::kLeftButtonTag));
    controls().press(ControlCommand::Right);
    EXPECT_EQ(ring->focused(), panelButton(hud().getpauseSprite(), HudLayer::kRightButtonTag));
    controls().press(ControlCommand::Right);  // nothing further right: it stays
    EXPECT_EQ(ring->focused(), panelButton(hud().getpauseSprite(), HudLayer::kRightButtonTag));
    controls().press(ControlCommand::Press);
    EXPECT_EQ(battle().phase(), BattlePhase::Resuming);
    EXPECT_FALSE(hud().getpauseSprite()->isVisible());
    // The panel's buttons are gone from the stage: the ring holds nothing.
    EXPECT_EQ(ring->focused(), nullptr);
}

}  // namespace
