/*
 * Taps the four tool icons of a running battle and checks what each tap does to the profile's
 * stock, to the craft or battle, and to the icon's cooldown. Tests that need a particular stock or
 * layout write it to the profile before startQuietBattle, and reach the icons through hud() only
 * afterwards. HudTools puts a counting factory in place of the store screen, and EmptyTools
 * repeats one scenario for each tool on top of it. The last test stands on HudStage directly and
 * registers the real screens, because it needs the store itself to open and close.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "battle/NukeBullet.h"
#include "battle/craft/PlayerShootComponent.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/Label.h"
#include "frame/SceneManager.h"
#include "game/GameScreens.h"
#include "screens/StorePopLayer.h"
#include "tests/battle/hud/HudStage.h"

using namespace engine;

namespace {

class HudTools : public HudStage {
protected:
    void SetUp() override {
        HudStage::SetUp();
        // The factory captures this, so it holds only while this fixture lives; each test's SetUp
        // registers it anew. An empty layer is enough, as these tests only count openings.
        SceneManager::registerScreen(Screen::StorePop, [this] {
            ++storesMade;
            return Layer::create();
        });
    }
    // How often the store has been asked for since SetUp.
    int storesMade = 0;
};

TEST_F(HudTools, EachToolShowsItsStockFromTheProfile) {
    profile().shield = 5;
    profile().magnet = 0;
    profile().nukeCount = 9;
    profile().addCount = 1;
    startQuietBattle();
    EXPECT_EQ(hud().getshieldSprite()->getval(), 5);
    EXPECT_EQ(hud().getmagnetSprite()->getval(), 0);
    EXPECT_EQ(hud().getnukeSprite()->getval(), 9);
    EXPECT_EQ(hud().getaddSprite()->getval(), 1);
    auto* count = static_cast<Label*>(hud().getshieldSprite()->getChildByTag(ToolIcon::kCountTag));
    EXPECT_EQ(count->getString(), "5");
    // An empty tool shows the way to the store.
    EXPECT_TRUE(hud().getmagnetSprite()->getChildByTag(ToolIcon::kAddPictureTag)->isVisible());
}

// The second tap, at 7 s, must neither take a shield nor lengthen the first one. Had it restarted
// the time, the shield would last until 22 s; instead it still stands at 7 + 7.8 = 14.8 s and is
// gone at 15.1 s.
TEST_F(HudTools, AShieldTappedTwiceWithinItsFifteenSecondsIsOneShield) {
    startQuietBattle();
    ASSERT_EQ(profile().shield, 3);
    tapNode(hud().getshieldSprite());
    EXPECT_TRUE(craft().getShield());
    h().stepSeconds(7);
    tapNode(hud().getshieldSprite());
    EXPECT_EQ(profile().shield, 2);
    EXPECT_EQ(hud().getshieldSprite()->getval(), 2);
    h().stepSeconds(7.8);
    EXPECT_TRUE(craft().getShield());
    h().stepSeconds(0.3);
    EXPECT_FALSE(craft().getShield());

    tapNode(hud().getshieldSprite());  // over: a second shield
    EXPECT_TRUE(craft().getShield());
    EXPECT_EQ(profile().shield, 1);
    restart();  // the stock was saved
    EXPECT_EQ(profile().shield, 1);
}

// The stock goes from 3 to 2 at the tap, and the two checks stand on either side of the end, at
// 59.8 s and 60.1 s.
TEST_F(HudTools, AMagnetDrawsTheMedalsForSixtySeconds) {
    startQuietBattle();
    tapNode(hud().getmagnetSprite());
    EXPECT_TRUE(battle().magnetActive);
    EXPECT_EQ(profile().magnet, 2);
    h().stepSeconds(59.8);
    EXPECT_TRUE(battle().magnetActive);
    h().stepSeconds(0.3);
    EXPECT_FALSE(battle().magnetActive);
}

// One bomb takes 100 from each enemy's life here, so 900 after two quick taps proves that only one
// went off; two would leave 800. The step after the taps gives the battle a frame to deal the
// damage before the life is read.
TEST_F(HudTools, TheBombGoesOffOncePerCooldownAndTakesOneBombEachTime) {
    startQuietBattle();
    Enemy* enemy = addEnemy({30, 500}, 1000);
    tapNode(hud().getnukeSprite());
    tapNode(hud().getnukeSprite());  // cooling, and the bomb still going off
    h().step();
    EXPECT_FLOAT_EQ(enemy->getlife(), 900);
    EXPECT_EQ(profile().nukeCount, 2);
    EXPECT_EQ(hud().getnukeSprite()->getval(), 2);
    EXPECT_EQ(timesPlayed("ef_bomb"), 1);
    h().stepSeconds(2.1);
    tapNode(hud().getnukeSprite());
    h().step();
    EXPECT_FLOAT_EQ(enemy->getlife(), 800);
    EXPECT_EQ(profile().nukeCount, 1);
}

TEST_F(HudTools, TheWeaponBoostStartsTheCraftsBoostAndCoolsForFiveSeconds) {
    startQuietBattle();
    tapNode(hud().getaddSprite());
    EXPECT_TRUE(craft().getshootComponent()->isBoostActive());
    EXPECT_EQ(profile().addCount, 2);
    EXPECT_TRUE(hud().getaddSprite()->getisInCooding());
    h().stepSeconds(5.1);
    EXPECT_FALSE(hud().getaddSprite()->getisInCooding());
}

// Whatever the order of taps, an empty stock opens the store (over the paused battle) and
// never goes below 0.
struct EmptyToolCase {
    // Serves both as the suffix of the test's name and as the text printed on a failure.
    const char* name;
    // One of the ToolIcon tool tags, 1 to 4; the test uses tag - 1 as an index.
    int tag;
};

std::ostream& operator<<(std::ostream& out, const EmptyToolCase& c) {
    return out << c.name;
}

class EmptyTools : public HudTools, public testing::WithParamInterface<EmptyToolCase> {};

// With one of each in stock, the first tap spends it and every later round must open the store
// exactly once. The shield's 15 s cooldown outlasts the three rounds of 3.1 s, so an empty stock
// has to lead to the store even while the tool is cooling.
TEST_P(EmptyTools, OpenTheStoreOverThePausedBattleAndStayAtNothing) {
    profile().shield = profile().magnet = profile().nukeCount = profile().addCount = 1;
    startQuietBattle();
    ToolIcon* tools[] = {hud().getshieldSprite(), hud().getmagnetSprite(), hud().getnukeSprite(),
                         hud().getaddSprite()};
    // The array follows the order of the tags, shield, magnet, bomb, weapon boost; the next line
    // checks that the icon picked really carries the tag.
    ToolIcon* icon = tools[GetParam().tag - 1];
    ASSERT_EQ(icon->getTag(), GetParam().tag);
    const int* stock[] = {&profile().shield, &profile().magnet, &profile().nukeCount, &profile().addCount};
    // A reference into the profile, so it shows the stock as it is after each tap and not a copy
    // from the start.
    const int& left = *stock[GetParam().tag - 1];

    tapNode(icon);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(storesMade, 0);
    for (int tap = 0; tap < 3; ++tap) {
        tapNode(icon);
        tapNode(icon);  // the second lands on a paused battle
        EXPECT_EQ(left, 0);
        EXPECT_TRUE(hud().getpauseSprite()->isVisible());
        SceneManager::hidePop();
        // Closing the store leaves the battle paused, so the pause panel's right button must
        // resume it. The 3.1 s outlast the three-second resume count; without them the next round
        // would tap a battle that is still held.
        tapPanelButton(hud().getpauseSprite(), HudLayer::kRightButtonTag);
        h().stepSeconds(3.1);
    }
    EXPECT_EQ(storesMade, 3);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(icon->getval(), 0);
}

// The last argument names each test after its tool; the names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Hud, EmptyTools,
                         testing::Values(EmptyToolCase{"Shield", ToolIcon::kShieldTool},
                                         EmptyToolCase{"Magnet", ToolIcon::kMagnetTool},
                                         EmptyToolCase{"Bomb", ToolIcon::kNukeTool},
                                         EmptyToolCase{"WeaponBoost", ToolIcon::kAddWeaponTool}),
                         [](const testing::TestParamInfo<EmptyToolCase>& tool) { return tool.param.name; });

TEST_F(HudTools, NoToolActsWhilePaused) {
    startQuietBattle();
    h().backKey();
    for (ToolIcon* icon :
         {hud().getshieldSprite(), hud().getmagnetSprite(), hud().getnukeSprite(), hud().getaddSprite()}) {
        tapNode(icon);
        icon->excuteFunc();  // even a click that gets past the greyed button
    }
    EXPECT_EQ(profile().shield, 3);
    EXPECT_EQ(profile().magnet, 3);
    EXPECT_EQ(profile().nukeCount, 3);
    EXPECT_EQ(profile().addCount, 3);
    EXPECT_FALSE(craft().getShield());
    EXPECT_FALSE(battle().magnetActive);
}

// The screen's rectangle a node covers.
Rect onScreen(const Node* node) {
    // Two opposite corners are converted, and min and abs put them in order, so the size stays
    // positive even if a parent flips the node.
    Size s = node->getContentSize();
    Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({s.width, s.height});
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Measures the column in the right-handed layout, starts a fresh battle with lefthand set, and
// compares icon by icon. The rectangles are kept by value because the first battle's icons do not
// outlive the reset.
TEST_F(HudTools, TheLeftHandedLayoutMirrorsTheToolColumnWholeOnScreen) {
    startQuietBattle();
    const float W = h().winSize().width;
    std::vector<Rect> right;
    for (ToolIcon* icon :
         {hud().getshieldSprite(), hud().getmagnetSprite(), hud().getnukeSprite(), hud().getaddSprite()})
        right.push_back(onScreen(icon));
    PlayingScene::reset();
    h().step();

    profile().lefthand = true;
    startQuietBattle();
    // The column's heights on the design screen: shield on top, then magnet, bomb, weapon boost.
    const float ys[] = {300, 250, 200, 150};
    int i = 0;
    for (ToolIcon* icon :
         {hud().getshieldSprite(), hud().getmagnetSprite(), hud().getnukeSprite(), hud().getaddSprite()}) {
        SCOPED_TRACE(icon->getTag());
        Rect left = onScreen(icon);
        // Mirroring keeps the distance to the nearer edge: on a screen 320 wide, an icon 40 wide
        // at x = 270 must land at 320 - 270 - 40 = 10.
        EXPECT_FLOAT_EQ(left.origin.x, W - right[i].origin.x - right[i].size.width);
        EXPECT_FLOAT_EQ(left.origin.y, right[i].origin.y);
        EXPECT_FLOAT_EQ(icon->getPositionY(), ys[i]);
        for (const Rect& r : {left, right[i], onScreen(icon->getaddWeaponTimer())}) {
            EXPECT_GE(r.origin.x, 0);
            EXPECT_LE(r.origin.x + r.size.width, W);
        }
        // Tapped where it stands, it acts.
        tapNode(icon);
        EXPECT_TRUE(icon->getisInCooding());
        ++i;
    }
}

}  // namespace

namespace {

// The real store over a battle: an empty tool opens it, and the back key closes it again
// (the battle stays paused behind it, as after its cancel button).
TEST_F(HudStage, TheBackKeyClosesTheStoreOpenedByAnEmptyTool) {
    registerGameScreens();
    profile().magnet = 0;
    startQuietBattle();
    // This local name hides the fixture's battle() for the rest of the test.
    PlayingScene& battle = *PlayingScene::current();
    tapNode(hud().getmagnetSprite());
    h().step();
    ASSERT_TRUE(battle.hasPopUp());
    // The newest child of the pop-up layer is the one on top, so it must be the store.
    ASSERT_NE(dynamic_cast<StorePopLayer*>(battle.getpopLayer()->getChildren().back()), nullptr);
    h().backKey();
    h().step();
    EXPECT_FALSE(battle.hasPopUp());
    EXPECT_TRUE(hud().getpauseSprite()->isVisible());
}

}  // namespace
