/*
 * Drives the craft screen with taps, drags and keys and checks the result in the layer's widgets,
 * in the profile and, after restart(), in what was saved. A test usually fills the profile first
 * and then calls open(), since the screen starts from the profile's chosen craft and unlocked
 * range. Pages count from 1, but crafts, roles and lock covers count from 0, so page 2 is craft 1.
 * Expected stats and prices are worked out from the tables in DataHandle, not written down here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataHandle.h"
#include "screens/CharacterLayer.h"
#include "screens/CoinsLayer.h"
#include "screens/LevelsLayer.h"
#include "screens/MenuLayer.h"
#include "tests/screens/ScreenPicture.h"
#include "tests/screens/ScreenStage.h"

using namespace engine;

namespace {

class CraftScreen : public ScreenStage {
protected:
    // The step lets the scene change happen before the layer is looked up. ASSERT macros cannot be
    // used in a function that returns a value, so a null layer is reported and still handed to the
    // caller. Call it again after leaving the screen or after restart(), as the old pointer
    // belongs to the earlier screen.
    CharacterLayer* open() {
        SceneManager::goCharacter();
        h().step();
        CharacterLayer* crafts = screen<CharacterLayer>();
        EXPECT_NE(crafts, nullptr);
        return crafts;
    }
    void tapButton(CharacterLayer* crafts, int tag) { tapOn(crafts->getbuttonLayer()->getChildByTag(tag)); }
    // The same button sells a locked craft and upgrades an unlocked one, so the unlocking tests
    // buy through this too.
    void upgrade(CharacterLayer* crafts) { tapOn(crafts->getupgradeButton()); }
    // A negative dx drags to the left. The wait at the end gives the page time to settle before
    // the next tap or check.
    void swipe(float dx) {
        const Vec2 from{160, 380};
        h().drag(from, {from.x + dx, from.y}, 6);
        h().stepSeconds(0.3);
    }
    static std::string price(CharacterLayer* crafts) {
        return static_cast<Label*>(crafts->getupgradeButton()->getChildByTag(upgrade_button::kTextTag))
            ->getString();
    }
    static bool priceInGems(CharacterLayer* crafts) {
        return showsFrame(crafts->getupgradeButton()->getChildByTag(upgrade_button::kIconTag), "Gems.png");
    }
    // The order life, attack, speed must match named(), because the two vectors are compared
    // element by element.
    static std::vector<std::string> lines(CharacterInfo* info) {
        return {info->line(CharacterInfo::kLifeTag), info->line(CharacterInfo::kAttackTag),
                info->line(CharacterInfo::kSpeedTag)};
    }
    // The names go through LangText, so the expected lines follow the current language.
    // named("+3", "+1", "+2") starts with the localized "Life", a space and "+3".
    static std::vector<std::string> named(const std::string& life, const std::string& attack,
                                          const std::string& speed) {
        return {LangText::LocalString("Life") + " " + life, LangText::LocalString("Attack") + " " + attack,
                LangText::LocalString("Speed") + " " + speed};
    }
    // Level 0 is a craft before its first upgrade. A row holds the percentages at its level and
    // the price of getting to that level, so the next price is found in the row level + 1.
    static RoleConfigObject* config(int craft, int level) {
        return DataHandle::SharedDataHandle()->getRoleConfig(craft, level);
    }
    // The craft's picture on its page shows in the window; its neighbours' are out of sight.
    static void expectOnlyThePageOf(CharacterLayer* crafts, int craft) {
        const auto& pages = crafts->getpageContainer()->getChildren();
        ASSERT_EQ(static_cast<int>(pages.size()), crafts->pageCount());
        // Only direct neighbours are looked at, and those past either end are skipped: craft 0
        // checks pages 0 and 1, craft 2 checks pages 1, 2 and 3.
        for (int page : {craft - 1, craft, craft + 1}) {
            if (page < 0 || page >= crafts->pageCount()) continue;
            SCOPED_TRACE("the page of craft " + std::to_string(page));
            Node* craftPicture = pages[static_cast<size_t>(page)]->getChildren().front();
            const ScreenPicture with = ScreenPicture::draw();
            if (page == craft) {
                EXPECT_TRUE(drawnWhereItStands(craftPicture, 0.5));
            } else {
                // Hiding a picture that lies outside the window cannot change the drawing, so any
                // difference means the neighbour was showing. It is made visible again so that the
                // next page is compared with the screen as it was.
                craftPicture->setVisible(false);
                EXPECT_EQ(with.changedOutside(ScreenPicture::draw(), {}), 0) << "shows out of its page";
                craftPicture->setVisible(true);
            }
        }
    }
};

TEST_F(CraftScreen, PagesWithTheArrowsAndSwipesAndStopsAtBothEnds) {
    CharacterLayer* crafts = open();
    ASSERT_EQ(crafts->pageCount(), 10);
    EXPECT_EQ(crafts->getpage(), 1);
    tapButton(crafts, CharacterLayer::kPreviousTag);
    EXPECT_EQ(crafts->getpage(), 1) << "no page before the first";
    tapButton(crafts, CharacterLayer::kNextTag);
    EXPECT_EQ(crafts->getpage(), 2);
    h().stepSeconds(0.3);
    // The content moves left by one view width for each page after the first, so page 2 stands at
    // minus one width.
    EXPECT_FLOAT_EQ(crafts->getscrollView()->getContentOffset().x,
                    -crafts->getscrollView()->getViewSize().width);
    swipe(-50);
    EXPECT_EQ(crafts->getpage(), 2) << "a swipe of exactly 50 points turns nothing";
    swipe(-51);
    EXPECT_EQ(crafts->getpage(), 3) << "a swipe to the left shows the next craft";
    swipe(80);
    EXPECT_EQ(crafts->getpage(), 2);
    // Eight taps would go from page 2 to page 10; the other four press against the end. There is
    // no wait between them, so the page number must not depend on the scrolling being finished.
    for (int i = 0; i < 12; ++i)
        tapButton(crafts, CharacterLayer::kNextTag);
    EXPECT_EQ(crafts->getpage(), 10) << "no page past the last";
}

TEST_F(CraftScreen, ShowsTheStatsAsCeilingTimesPercentageAndTheBarsAsBoth) {
    // lockPlay is the index of the last unlocked craft, so 1 opens crafts 0 and 1. Craft 1 must be
    // unlocked here for its stored level 4 to count.
    profile().lockPlay = 1;
    profile().setPlayerLeve(1, 4);
    profile().nowRole = 1;
    CharacterLayer* crafts = open();
    h().stepSeconds(0.2);
    const RoleObject& role = *crafts->getroles()[1];
    const RoleConfigObject* now = config(1, 4);
    const RoleConfigObject* next = config(1, 5);
    // The product comes first and the integer division last, so the fraction is dropped once: a
    // ceiling of 30 at 45 percent gives 1350 / 100 = 13.
    EXPECT_EQ(lines(crafts->getstatsInfo()),
              named(std::to_string(role.getMaxLife() * now->getLife() / 100),
                    std::to_string(role.getMaxAttack() * now->getAttack() / 100),
                    std::to_string(role.getMaxSpeed() * now->getSpeed() / 100)));
    // A gain comes from the difference of the percentages, not of the two shown stats, and
    // rounding can set them apart. With a ceiling of 30, going from 45 to 50 percent shows +1 (150
    // / 100), although the stats go from 13 to 15.
    EXPECT_EQ(lines(crafts->getgainsInfo()),
              named("+" + std::to_string(role.getMaxLife() * (next->getLife() - now->getLife()) / 100),
                    "+" + std::to_string(role.getMaxAttack() * (next->getAttack() - now->getAttack()) / 100),
                    "+" + std::to_string(role.getMaxSpeed() * (next->getSpeed() - now->getSpeed()) / 100)));
    // The bar's length stands for the ceiling and its filling for the percentage: a ceiling of 30
    // makes a bar 0.3 long, however full it is.
    EXPECT_FLOAT_EQ(crafts->getlifeBar()->getScaleX(), role.getMaxLife() / 100.f);
    EXPECT_NEAR(crafts->getlifeBar()->getbar()->getPercentage(), now->getLife(), 0.5);
    EXPECT_FLOAT_EQ(crafts->getattackBar()->getScaleX(), role.getMaxAttack() / 100.f);
    EXPECT_NEAR(crafts->getattackBar()->getbar()->getPercentage(), now->getAttack(), 0.5);
    EXPECT_FLOAT_EQ(crafts->getspeedBar()->getScaleX(), role.getMaxSpeed() / 100.f);
    EXPECT_NEAR(crafts->getspeedBar()->getbar()->getPercentage(), now->getSpeed(), 0.5);
    EXPECT_TRUE(showsFrame(crafts->getcraftPicture(), role.getDisplayImg() + "a.png"));
    EXPECT_EQ(price(crafts), std::to_string(next->getCoast()));
    EXPECT_FALSE(priceInGems(crafts));
}

// Each step of craft 0's ladder: refused one coin short, then bought with exactly its price.
TEST_F(CraftScreen, EachUpgradeCostsItsLevelsPriceOnce) {
    CharacterLayer* crafts = open();
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE("to level " + std::to_string(level));
        // The row of the level being bought holds the price, so the first round reads row 1 while
        // the craft is still at level 0.
        const int cost = config(0, level)->getCoast();
        ASSERT_EQ(price(crafts), std::to_string(cost));
        profile().coins = cost - 1;
        upgrade(crafts);
        EXPECT_EQ(profile().getPlayerLeve(0), level - 1);
        EXPECT_EQ(profile().coins, cost - 1);
        EXPECT_EQ(tips(), said("Need More Coins!"));
        clearTips();

        profile().coins = cost;
        // The play count keeps growing through the test, so it is read just before the tap and
        // only the increase is compared.
        const int flashes = timesPlayed("pet_bullet_flash");
        upgrade(crafts);
        EXPECT_EQ(profile().getPlayerLeve(0), level);
        EXPECT_EQ(profile().coins, 0);
        EXPECT_EQ(tips(), said("Upgrade Success!"));
        EXPECT_EQ(timesPlayed("pet_bullet_flash"), flashes + 1);
        clearTips();
    }
    // At the top: "Max" on every gain line and no upgrade button.
    EXPECT_EQ(lines(crafts->getgainsInfo()), named("Max", "Max", "Max"));
    EXPECT_FALSE(crafts->getupgradeButton()->isVisible());
    profile().coins = 100000;
    // The tap lands where the hidden button stands and must take nothing, even with coins in hand.
    upgrade(crafts);
    EXPECT_EQ(profile().coins, 100000);
    restart();
    EXPECT_EQ(profile().getPlayerLeve(0), 9);
    // The 100000 coins were set only in memory and nothing saved them, so the restart brings back
    // the 0 left by the ninth upgrade.
    EXPECT_EQ(profile().coins, 0);
}

// Unlocking the next craft for coins or gems, with too little and with exactly enough.
struct UnlockCase {
    const char* name;
    int gemPrice;  // 0: the craft is sold for its coin price
    int coins, gems;
    bool bought;
    const char* tip;
    // Only a lack of coins opens the coin shop; a lack of gems shows its tip and nothing more.
    bool coinShopOpens;
};

TEST_F(CraftScreen, UnlockingTakesThePriceOnceOrShowsWhatIsShortAndChangesNothing) {
    const int coinPrice = DataHandle::SharedDataHandle()->getRoles()[1]->getCoastPoints();
    ASSERT_GT(coinPrice, 0);
    // The currency that is not asked for is well filled, such as 99999 coins beside 29 gems, so a
    // price taken from the wrong one would show up.
    const UnlockCase cases[] = {
        {"coins, one short", 0, coinPrice - 1, 50, false, "Need More Coins!", true},
        {"coins, exactly", 0, coinPrice, 50, true, "Buy Success!", false},
        {"gems, one short", 30, 99999, 29, false, "Need More Gems!", false},
        {"gems, exactly", 30, 99999, 30, true, "Buy Success!", false},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is set afresh for each case, since a purchase leaves lockPlay and nowRole at
        // 1 and the restart loads that back. With lockPlay at 0, craft 1 is the next one on sale.
        profile().status = true;
        profile().lockPlay = 0;
        profile().coins = c.coins;
        profile().gems = c.gems;
        profile().nowRole = 0;
        CharacterLayer* crafts = open();
        // The packaged crafts all sell for coins; a gem price is set on the shown record.
        if (c.gemPrice > 0) crafts->getroles()[1]->setCoastGems(c.gemPrice);
        tapButton(crafts, CharacterLayer::kNextTag);
        ASSERT_NE(crafts->lockCover(1), nullptr);
        // A gem price above 0 takes the place of the coin price, which the craft still has.
        EXPECT_EQ(price(crafts), std::to_string(c.gemPrice > 0 ? c.gemPrice : coinPrice));
        EXPECT_EQ(priceInGems(crafts), c.gemPrice > 0);
        const int sounds = timesPlayed("buy_gold");

        upgrade(crafts);
        EXPECT_EQ(tips(), said(c.tip));
        EXPECT_EQ(profile().lockPlay, c.bought ? 1 : 0);
        // Paying exactly the price empties the currency used and leaves the other alone: in the
        // last case 30 gems become 0 and the 99999 coins stay.
        const int coinsAfter = c.bought && c.gemPrice == 0 ? 0 : c.coins;
        const int gemsAfter = c.bought && c.gemPrice > 0 ? 0 : c.gems;
        EXPECT_EQ(profile().coins, coinsAfter);
        EXPECT_EQ(profile().gems, gemsAfter);
        EXPECT_EQ(timesPlayed("buy_gold"), sounds + (c.bought ? 1 : 0));
        EXPECT_EQ(crafts->lockCover(1) == nullptr, c.bought) << "the lock goes at once";
        h().step();
        EXPECT_EQ(popUp<CoinsLayer>() != nullptr, c.coinShopOpens);
        if (c.bought) {
            EXPECT_EQ(profile().nowRole, 1) << "the craft bought is the one chosen";
            // In the gem case the 99999 coins may pay for this upgrade, so the checks after the
            // restart compare lockPlay and gems but not coins.
            upgrade(crafts);  // the button is now the craft's first upgrade
            EXPECT_EQ(profile().lockPlay, 1) << "the price was taken once";
        }
        // The coin shop may still be open from a refused purchase, so it is closed before the next
        // case.
        SceneManager::hidePop();
        restart();
        EXPECT_EQ(profile().lockPlay, c.bought ? 1 : 0);
        EXPECT_EQ(profile().gems, gemsAfter);
        clearTips();
    }
}

TEST_F(CraftScreen, OnlyTheNextCraftIsOnSaleFurtherOnesShowTheirPriceGreyed) {
    profile().coins = 999999;
    CharacterLayer* crafts = open();
    tapButton(crafts, CharacterLayer::kNextTag);
    tapButton(crafts, CharacterLayer::kNextTag);  // craft 2, with craft 1 still locked
    ASSERT_EQ(crafts->getpage(), 3);
    EXPECT_EQ(price(crafts), std::to_string(crafts->getroles()[2]->getCoastPoints()));
    EXPECT_FALSE(crafts->getupgradeButton()->getisClickable());
    // Calling the handler directly goes past the disabled button, so the handler has to refuse the
    // sale by itself.
    crafts->upgradeClick(crafts->getupgradeButton());  // even when reached some other way
    EXPECT_EQ(profile().coins, 999999);
    EXPECT_EQ(profile().lockPlay, 0);
    EXPECT_NE(crafts->lockCover(1), nullptr);
    EXPECT_NE(crafts->lockCover(2), nullptr);

    // Turning back to craft 1 must make the button clickable again and bring back that craft's
    // price, although craft 2 was shown in between.
    tapButton(crafts, CharacterLayer::kPreviousTag);
    EXPECT_TRUE(crafts->getupgradeButton()->getisClickable()) << "craft 1 is the next one";
    upgrade(crafts);
    EXPECT_EQ(profile().lockPlay, 1);
    EXPECT_EQ(profile().coins, 999999 - crafts->getroles()[1]->getCoastPoints()) << "its own price";
}

TEST_F(CraftScreen, ALockedCraftShowsItsFirstUpgradesGainsAndForgetsAStoredLevel) {
    profile().setPlayerLeve(1, 6);  // left over from an older profile
    profile().status = false;
    CharacterLayer* crafts = open();
    tapButton(crafts, CharacterLayer::kNextTag);
    const RoleObject& role = *crafts->getroles()[1];
    // Rows 0 and 1 are used, not 6 and 7: while the craft is locked, its stored level has no part
    // in the gains.
    const RoleConfigObject* now = config(1, 0);
    const RoleConfigObject* next = config(1, 1);
    EXPECT_EQ(lines(crafts->getgainsInfo()),
              named("+" + std::to_string(role.getMaxLife() * (next->getLife() - now->getLife()) / 100),
                    "+" + std::to_string(role.getMaxAttack() * (next->getAttack() - now->getAttack()) / 100),
                    "+" + std::to_string(role.getMaxSpeed() * (next->getSpeed() - now->getSpeed()) / 100)));
    profile().lockPlay = 1;  // were it unlocked now, it would start from 0
    EXPECT_EQ(profile().getPlayerLeve(1), 0);
}

TEST_F(CraftScreen, ShowingAnUnlockedCraftChoosesItALockedOneDoesNot) {
    profile().lockPlay = 1;
    CharacterLayer* crafts = open();
    // Turning the page is enough to choose an unlocked craft; no button confirms it. The role and
    // its config in the profile have to change together with nowRole.
    tapButton(crafts, CharacterLayer::kNextTag);
    EXPECT_EQ(profile().nowRole, 1);
    ASSERT_NE(profile().getrole(), nullptr);
    EXPECT_EQ(profile().getrole()->getDisplayImg(), crafts->getroles()[1]->getDisplayImg());
    EXPECT_EQ(profile().getroleconfig()->getRoleID(), config(1, 0)->getRoleID());
    tapButton(crafts, CharacterLayer::kNextTag);  // craft 2 is locked
    EXPECT_EQ(profile().nowRole, 1);
    EXPECT_EQ(profile().getrole()->getDisplayImg(), crafts->getroles()[1]->getDisplayImg());

    // Coming back shows the craft chosen last.
    tapButton(crafts, CharacterLayer::kPlayTag);
    ASSERT_NE(screen<LevelsLayer>(), nullptr);
    crafts = open();
    // nowRole is still 1, which is page 2, although page 3 was on show when the screen was left.
    EXPECT_EQ(crafts->getpage(), 2);
}

TEST_F(CraftScreen, TheButtonsAndKeysLeadToTheMenuAndTheLevels) {
    CharacterLayer* crafts = open();
    tapButton(crafts, CharacterLayer::kPlayTag);
    EXPECT_NE(screen<LevelsLayer>(), nullptr);
    crafts = open();
    // The menu key does the same as the play button, and the back key below the same as the back
    // button. Each one leaves the screen, so it is opened again before the next.
    h().menuKey();
    EXPECT_NE(screen<LevelsLayer>(), nullptr);
    crafts = open();
    h().backKey();
    EXPECT_NE(screen<MenuLayer>(), nullptr);
    crafts = open();
    tapButton(crafts, CharacterLayer::kBackTag);
    EXPECT_NE(screen<MenuLayer>(), nullptr);
}

// The picture agrees with the screen: the chosen craft's page is the one in the window, the
// others are out of sight; the bottom panel shows the craft too; a locked craft shows under
// its lock.
TEST_F(CraftScreen, ADamagedDownloadedCeilingShowsThePackagedOne) {
    // 99999999 times the upgrade percentage would overflow an int; the packaged table (the
    // game fixtures here) holds 30 for craft 0's attack ceiling.
    downloadTable("roles.plist", builtTableWithCell("roles.plist", "0", 2, "99999999"));
    profile().nowRole = 0;
    CharacterLayer* crafts = open();
    ASSERT_NE(crafts, nullptr);
    const RoleConfigObject* now = config(0, 0);
    // At 22 percent the product would be 2,199,999,978, already past the int limit of
    // 2,147,483,647. The cell must therefore be replaced when the table is read, before any stat
    // is worked out.
    EXPECT_EQ(crafts->getroles()[0]->getMaxAttack(), 30);
    // Index 1 is the attack line, so the empty life and speed texts given to named() are not
    // compared.
    EXPECT_EQ(lines(crafts->getstatsInfo())[1],
              named("", std::to_string(30 * now->getAttack() / 100), "")[1]);
    EXPECT_FLOAT_EQ(crafts->getattackBar()->getScaleX(), 0.3f);
}

TEST_F(CraftScreen, LeavesAPictureOfItselfInEachLanguage) {
    profile().status = true;
    // Craft 0 is open and craft 2 locked, so one round can picture both states.
    profile().lockPlay = 1;
    profile().setPlayerLeve(0, 3);
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang ? "zh" : "en");
        profile().lang = lang;
        // Paging through craft 1 in the first round chose it, as it is unlocked. Without this
        // reset the second round would open on page 2, and its two taps would end on craft 3
        // instead of craft 2.
        profile().nowRole = 0;
        CharacterLayer* crafts = open();
        h().stepSeconds(0.6);
        picture(lang ? "craft-zh" : "craft-en");
        EXPECT_GT(ScreenPicture::draw().distinctColours(), 100) << "a blank frame";
        expectOnlyThePageOf(crafts, 0);
        EXPECT_TRUE(drawnWhereItStands(crafts->getcraftPicture(), 0.6)) << "the craft in the bottom panel";

        tapButton(crafts, CharacterLayer::kNextTag);
        tapButton(crafts, CharacterLayer::kNextTag);
        h().stepSeconds(0.4);
        picture(lang ? "craft-locked-zh" : "craft-locked-en");
        expectOnlyThePageOf(crafts, 2);
        EXPECT_TRUE(drawnWhereItStands(crafts->lockCover(2), 0.6)) << "the cover over the page";
        Node* lockedCraft = crafts->getpageContainer()->getChildren()[2]->getChildren().front();
        // The cover is compared over the area of the craft's picture, and more than 95 percent of
        // it must change. A cover that is too small or out of place fails here even if it is
        // drawn.
        EXPECT_GT(changedByDrawing(crafts->lockCover(2), drawnBounds(lockedCraft)), 0.95)
            << "the cover dims the whole of the locked craft";
        // The lock is the cover's only child, and front() on an empty list is undefined, so the
        // count is checked first.
        ASSERT_EQ(crafts->lockCover(2)->getChildrenCount(), 1u);
        EXPECT_TRUE(drawnWhereItStands(crafts->lockCover(2)->getChildren().front(), 0.45)) << "the lock";
    }
}

}  // namespace
