/*
 * Tests the display's single widgets, each created by hand and laid over a running battle instead
 * of being reached through the display. The widgets still act on that battle: when a cooldown or
 * notice runs out, it switches off the craft's shield or the magnet, or restores the weapon level.
 * Each test therefore sets the effect itself, starts the widget's timer and steps the battle to
 * moments just before and just after the expected end. Times are counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "battle/craft/Player.h"
#include "battle/hud/ResumeTimer.h"
#include "battle/hud/TipIcon.h"
#include "battle/hud/ToolIcon.h"
#include "battle/hud/Warning.h"
#include "engine/widgets/Label.h"
#include "kit/GameBox.h"
#include "tests/battle/bullets/CombatStage.h"
#include "tests/support/game/BuiltResources.h"

using namespace engine;

namespace {

// A battle on the stage with the head-up display's own pages, font and texts; the widgets
// under test stand over it.
class HudWidgets : public CombatStage {
protected:
    // The files must be linked before the sprite sheet is loaded from them, and the battle must be
    // on the stage before put() can add a widget to it.
    void SetUp() override {
        CombatStage::SetUp();
        linkBuiltResources({"UIHudAndDrop.plist", "UIHudAndDrop.png", "fonts", "strings_en.xml",
                            "numbers_green_10.png", "numbers_black_10.png"});
        startBattle();
        SpriteFrameCache::instance().addSpriteFramesWithFile("UIHudAndDrop.plist");
    }
    // Adds the widget high above the battle's other children and hands it back for chaining. The
    // null check is an EXPECT because gtest's ASSERT macros only work in functions that return
    // void.
    template <typename T>
    T* put(T* widget, Vec2 at = {160, 300}) {
        EXPECT_NE(widget, nullptr);
        widget->setPosition(at);
        battle().addChild(widget, 50);
        return widget;
    }
    // A tool with its cooldown in seconds and its stock. The tag matters beyond lookup: it decides
    // which effect ends with the cooldown.
    ToolIcon* tool(int tag, const char* picture, float seconds, int count) {
        ToolIcon* icon = ToolIcon::create();
        EXPECT_NE(icon, nullptr);
        icon->setTag(tag);
        icon->setImg(picture, seconds);
        icon->setData(count);
        return put(icon);
    }
    // A missing child counts as hidden. Only the child's own flag is read, so a hidden parent
    // would not show here.
    static bool shown(Node* parent, int tag) {
        Node* child = parent->getChildByTag(tag);
        return child && child->isVisible();
    }
    // The rectangle a node covers on the screen.
    static Rect onScreen(const Node* node) {
        Size s = node->getContentSize();
        Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({s.width, s.height});
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

// The sweep's percentage measures how far the tool has recovered, so a ready tool stands at 100
// and not at 0. With no stock, the sweep, dimmed picture, badge and count all give way to the add
// picture.
TEST_F(HudWidgets, AReadyToolIsDimmedUnderAFullSweepWithItsCountAnEmptyOneShowsAdd) {
    ToolIcon* icon = tool(ToolIcon::kNukeTool, "dl_ui_c_b3", 2, 3);
    EXPECT_FLOAT_EQ(icon->getaddWeaponTimer()->getPercentage(), 100);
    EXPECT_TRUE(icon->getaddWeaponTimer()->isVisible());
    EXPECT_TRUE(shown(icon, ToolIcon::kDimPictureTag));
    EXPECT_FALSE(shown(icon, ToolIcon::kAddPictureTag));
    EXPECT_TRUE(shown(icon, ToolIcon::kBadgeTag));
    EXPECT_EQ(static_cast<Label*>(icon->getChildByTag(ToolIcon::kCountTag))->getString(), "3");

    icon->setData(0);
    EXPECT_FALSE(icon->getaddWeaponTimer()->isVisible());
    EXPECT_FALSE(shown(icon, ToolIcon::kDimPictureTag));
    EXPECT_TRUE(shown(icon, ToolIcon::kAddPictureTag));
    EXPECT_FALSE(shown(icon, ToolIcon::kBadgeTag));
    EXPECT_FALSE(shown(icon, ToolIcon::kCountTag));
}

// The shield's 15 s cooldown, seen along the way.
struct SweepCase {
    double seconds;
    // The sweep expected at that moment, 100 * seconds / 15.
    float percent;
    bool cooling;
};

// gtest finds this by its name and prints the time instead of the raw bytes of the case.
void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class CooldownSweep : public HudWidgets, public testing::WithParamInterface<SweepCase> {};

// Starting drops the sweep from 100 to 0, and it then fills evenly: 3.75 s of 15 s make 25. The
// tolerance of 0.2 is 0.03 s of this cooldown, a little under two frames.
TEST_P(CooldownSweep, SweepsTheToolBackToColourOverItsCooldownAndThenTurnsTheShieldOff) {
    ToolIcon* icon = tool(ToolIcon::kShieldTool, "dl_ui_c_shield", 15, 2);
    // No tap happens here, so the shield is raised by hand; what is tested is that the end of the
    // cooldown lowers it.
    craft().setShield(true);
    icon->startTimer();
    EXPECT_FLOAT_EQ(icon->getaddWeaponTimer()->getPercentage(), 0);
    h().stepSeconds(GetParam().seconds);
    EXPECT_NEAR(icon->getaddWeaponTimer()->getPercentage(), GetParam().percent, 0.2f);
    EXPECT_EQ(icon->getisInCooding(), GetParam().cooling);
    EXPECT_EQ(craft().getShield(), GetParam().cooling);  // the shield lasts as long as the cooldown
}

// The last two cases enclose the end: at 14.9 s the tool still cools at about 99.3, and at 15.05 s
// it is ready and the shield is off.
INSTANTIATE_TEST_SUITE_P(Times, CooldownSweep,
                         testing::Values(SweepCase{0.5, 100 * 0.5f / 15, true}, SweepCase{3.75, 25, true},
                                         SweepCase{7.5, 50, true}, SweepCase{14.9, 100 * 14.9f / 15, true},
                                         SweepCase{15.05, 100, false}));

// If the second start counted, the sweep would fall back to 0 at 30 s and the magnet would run
// until 90 s. An empty stock changes the look only once the cooldown is over, so the player can
// still see how long the last magnet works.
TEST_F(HudWidgets, ACoolingToolIgnoresAnotherStartAndAnEmptyOneKeepsItsSweepToTheEnd) {
    ToolIcon* icon = tool(ToolIcon::kMagnetTool, "dl_ui_c_magnet", 60, 1);
    battle().magnetActive = true;
    icon->startTimer();
    h().stepSeconds(30);
    icon->startTimer();  // changes nothing: the end stays at 60 s
    icon->setData(0);    // the last magnet was used
    EXPECT_TRUE(icon->getaddWeaponTimer()->isVisible());
    EXPECT_FALSE(shown(icon, ToolIcon::kAddPictureTag));
    EXPECT_NEAR(icon->getaddWeaponTimer()->getPercentage(), 50, 0.2f);
    h().stepSeconds(30.05);
    EXPECT_FALSE(icon->getisInCooding());
    EXPECT_FALSE(battle().magnetActive);
    EXPECT_FALSE(icon->getaddWeaponTimer()->isVisible());
    EXPECT_TRUE(shown(icon, ToolIcon::kAddPictureTag));
}

// Held time does not count: 2.5 s before the hold and 2.55 s after it make 5.05 s, just past the 5
// s cooldown, whatever the 10 s between.
TEST_F(HudWidgets, AHeldCooldownNeitherSweepsNorEnds) {
    ToolIcon* icon = tool(ToolIcon::kAddWeaponTool, "dl_ui_c_043", 5, 2);
    icon->startTimer();
    h().stepSeconds(2.5);
    icon->pauseTimer();
    h().stepSeconds(10);
    EXPECT_TRUE(icon->getisInCooding());
    EXPECT_NEAR(icon->getaddWeaponTimer()->getPercentage(), 50, 0.2f);
    icon->resumeTimer();
    h().stepSeconds(2.55);
    EXPECT_FALSE(icon->getisInCooding());
}

// The icon is 40 wide and stands 10 from its edge, so its middle is 30 from the left or right
// side. The height given to placeInColumn is that of the middle, not of the bottom. The sweep and
// the badge are checked too, since they could reach past the icon's own rectangle.
TEST_F(HudWidgets, TheToolColumnIsWholeOnScreenAndMirroredForTheLeftHand) {
    const float W = h().winSize().width;
    for (bool left : {false, true}) {
        for (float y : {150.f, 200.f, 250.f, 300.f}) {
            ToolIcon* icon = tool(ToolIcon::kNukeTool, "dl_ui_c_b3", 2, 3);
            icon->placeInColumn(left, y);
            h().step();
            for (const Node* part :
                 {static_cast<const Node*>(icon), static_cast<const Node*>(icon->getaddWeaponTimer()),
                  static_cast<const Node*>(icon->getChildByTag(ToolIcon::kBadgeTag))}) {
                Rect r = onScreen(part);
                EXPECT_GE(r.origin.x, 0) << (left ? "left" : "right");
                EXPECT_LE(r.origin.x + r.size.width, W) << (left ? "left" : "right");
            }
            Rect whole = onScreen(icon);
            EXPECT_FLOAT_EQ(whole.size.width, 40);
            EXPECT_FLOAT_EQ(left ? whole.origin.x : W - (whole.origin.x + whole.size.width), 10);
            EXPECT_FLOAT_EQ(whole.origin.y + whole.size.height / 2, y);
        }
    }
}

// Unlike a cooling tool, a running notice does start over. The second start comes at 6 s, so the
// end moves from 10 s to 16 s, and the weapon must stay raised until then.
TEST_F(HudWidgets, ANoticeStartedAgainRunsItsFullTimeFromTheLastStartThenRestoresTheWeapon) {
    TipIcon* tip = TipIcon::create();
    ASSERT_NE(tip, nullptr);
    tip->setTag(TipIcon::kWeaponTip);
    tip->setImg("pwoer_add1.png", 10);
    tip->setVisible(false);
    put(tip, {h().winSize().width - 30, 0.8f * h().winSize().height});
    EXPECT_EQ(tip->getContentSize(), (Size{40, 40}));
    Rect r = onScreen(tip);
    EXPECT_LE(r.origin.x + r.size.width, h().winSize().width);

    // Read before the weapon is raised, as this is the level that the end of the notice must bring
    // back.
    const int level = craft().GetWeaponLevel();
    tip->startTimer();
    EXPECT_TRUE(tip->isVisible());
    craft().setWeaponLevelAdd(2);  // the pickup's stronger weapon
    ASSERT_NE(craft().GetWeaponLevel(), level);
    h().stepSeconds(6);
    tip->startTimer();
    EXPECT_FLOAT_EQ(tip->getaddWeaponTimer()->getPercentage(), 0);
    h().stepSeconds(9.9);
    EXPECT_TRUE(tip->getisInCooding());  // 15.9 s after the first start, 9.9 after the second
    EXPECT_NEAR(tip->getaddWeaponTimer()->getPercentage(), 99, 0.2f);
    h().stepSeconds(0.15);
    EXPECT_FALSE(tip->getisInCooding());
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(craft().GetWeaponLevel(), level);
}

// The beeps fall at the creation and after one, two and three seconds, so there are four beeps for
// three figures. The steps add up to 61, 121, 179 and 181 frames; the third second ends at frame
// 180, between the last two.
TEST_F(HudWidgets, TheResumeCountShowsThreeTwoOneBeepsFourTimesAndIsGoneAfterThreeSeconds) {
    ResumeTimer* count = put(ResumeTimer::create(), {0, 0});
    // A weak reference lets the test ask whether the count still exists without keeping it alive.
    WeakRef<ResumeTimer> alive = count;
    // Reads through the plain pointer, so it may be called only while the count is still on the
    // stage.
    auto figure = [&] {
        return static_cast<Label*>(count->getChildByTag(ResumeTimer::kFigureTag))->getString();
    };
    EXPECT_EQ(figure(), "3");
    EXPECT_EQ(timesPlayed("ef_daojishi"), 1);
    h().step(61);
    EXPECT_EQ(figure(), "2");
    EXPECT_EQ(timesPlayed("ef_daojishi"), 2);
    h().step(60);
    EXPECT_EQ(figure(), "1");
    h().step(58);  // 2.98 s
    ASSERT_NE(alive.get(), nullptr);
    EXPECT_EQ(count->getParent(), &battle());
    EXPECT_EQ(timesPlayed("ef_daojishi"), 3);
    h().step(2);
    EXPECT_EQ(timesPlayed("ef_daojishi"), 4);
    // Either outcome will do: the count was destroyed, or something still holds it but it has left
    // the battle.
    EXPECT_TRUE(!alive.get() || !alive->getParent());
    h().step(120);
    EXPECT_EQ(timesPlayed("ef_daojishi"), 4);
}

// Seven frames are 0.117 s, by which time the text has grown from 0.8 to 1.2. With 1.75 s more the
// banner stands at 1.867 s, and three further frames take it to 1.917 s, past its end.
TEST_F(HudWidgets, TheWarningPulsesAndIsGoneAfterOnePointNineSeconds) {
    Warning* banner = put(Warning::create(), {h().winSize().width / 2, 0.7f * h().winSize().height});
    WeakRef<Warning> alive = banner;
    Node* text = banner->getChildByTag(Warning::kTextTag);
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->getScale(), 0.8f);
    h().step(7);  // past the first 0.1 s
    EXPECT_FLOAT_EQ(text->getScale(), 1.2f);
    h().stepSeconds(1.75);  // 1.867 s
    ASSERT_NE(alive.get(), nullptr);
    EXPECT_EQ(banner->getParent(), &battle());
    h().step(3);
    EXPECT_TRUE(!alive.get() || !alive->getParent());
}

// The box itself covers the whole screen as a veil, while its content layer is the visible panel
// of 280 by 200. The title is drawn by two labels, text and shadow, which must stay equal.
TEST_F(HudWidgets, APanelCentresItsBoxAndShowsTitleAndFigures) {
    GameBox* box = put(GameBox::create(), {h().winSize().width / 2, h().winSize().height / 2});
    Rect veil = onScreen(box);
    EXPECT_EQ(veil, (Rect{0, 0, h().winSize().width, h().winSize().height}));
    Rect panel = onScreen(box->getContentlayer());
    EXPECT_FLOAT_EQ(panel.midX(), h().winSize().width / 2);
    EXPECT_FLOAT_EQ(panel.midY(), h().winSize().height / 2);
    EXPECT_EQ(panel.size, (Size{280, 200}));

    box->setTitle("Pause");
    // The order is lives lost, enemies, points; three different numbers would show up a swap.
    box->setData(1, 42, 12345);
    Node* content = box->getContentlayer();
    auto text = [&](int tag) { return static_cast<Label*>(content->getChildByTag(tag))->getString(); };
    EXPECT_EQ(text(GameBox::kTitleTag), "Pause");
    EXPECT_EQ(text(GameBox::kTitleShadowTag), "Pause");
    EXPECT_EQ(text(GameBox::kLivesLostTag), "1");
    EXPECT_EQ(text(GameBox::kEnemiesTag), "42");
    EXPECT_EQ(text(GameBox::kPointsTag), "12345");
}

}  // namespace
