/*
 * Drives the store screen, the coin shop and the store pop-up over a battle with touches and keys,
 * and checks what the player would then have and see. A test sets the shared profile (coins, gems,
 * language, shop switch) or a downloaded table first, then opens the screen, taps rows or buttons,
 * and reads back balances, tips, sounds, host calls and pixels. Expected stocks are computed from
 * the pack objects the panel itself holds, so they follow the tables instead of fixed numbers.
 * Store works on the full screen, while BattleStore starts a battle and lays the pop-up over it.
 * Tips must be cleared between purchases, because the checks compare the whole list of messages on
 * show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/PlayingScene.h"
#include "battle/craft/Player.h"
#include "battle/hud/HudLayer.h"
#include "data/DataHandle.h"
#include "engine/core/WeakRef.h"
#include "engine/widgets/NineSlice.h"
#include "frame/HostBridge.h"
#include "kit/CurrencyCounters.h"
#include "kit/ReadyButtons.h"
#include "screens/CoinsLayer.h"
#include "screens/LevelsLayer.h"
#include "screens/StoreLayer.h"
#include "screens/StoreRows.h"
#include "screens/StoreToolIcon.h"
#include "tests/screens/ScreenPicture.h"
#include "tests/screens/ScreenStage.h"

using namespace engine;

namespace {

// What a pack adds, read from the row as the store shows it.
struct Stocks {
    // The order of the fields matters: stocks() and after() fill them by position, and asList()
    // and shownStocks() list their values in the same order.
    int life, nukeCount, shield, magnet, addCount;
    bool operator==(const Stocks&) const = default;
};

// Returns a copy, so a snapshot taken before a purchase keeps its numbers while the profile
// changes.
Stocks stocks() {
    const QoUserAppInfo& p = *QoUserAppInfo::ShareUserAppInfo();
    return {p.life, p.nukeCount, p.shield, p.magnet, p.addCount};
}

// Adds a pack's contents to a snapshot without touching the profile. Calls can be nested for
// repeated purchases: with 1 shield and a pack of 2, after(after(s, pack), pack) expects 5.
Stocks after(Stocks s, const StoreObject& pack) {
    return {s.life + pack.getlife(), s.nukeCount + pack.getbomb(), s.shield + pack.getshield(),
            s.magnet + pack.getmagnet(), s.addCount + pack.getaddweapon()};
}

// Opens nothing in its set-up, so a test can still change the profile or replace a downloaded
// table before it calls open().
class Store : public ScreenStage {
protected:
    // Runs one frame before looking the layer up. A missing layer is reported with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    StoreLayer* open() {
        SceneManager::goStore();
        h().step();
        StoreLayer* store = screen<StoreLayer>();
        EXPECT_NE(store, nullptr);
        return store;
    }
    // Looks the panel up at each call, so it follows the store on show after another open(). The
    // store must be the screen in the main layer, as screen() gives null otherwise.
    StorePopLayer* panel() { return screen<StoreLayer>()->getstorePanel(); }
    void tapPack(StorePopLayer* shop, int row) { tapRow(shop->gettableView(), row); }
    void tapButton(StoreLayer* store, int tag) { tapOn(store->getbuttonLayer()->getChildByTag(tag)); }
    // Reads the values held by the icons rather than the profile, in the order of asList(), so the
    // two lists compare element by element.
    static std::vector<int> shownStocks(StorePopLayer* shop) {
        return {shop->getlifeIcon()->getval(), shop->getbombIcon()->getval(), shop->getshieldIcon()->getval(),
                shop->getmagnetIcon()->getval(), shop->getweaponIcon()->getval()};
    }
    static std::vector<int> asList(const Stocks& s) {
        return {s.life, s.nukeCount, s.shield, s.magnet, s.addCount};
    }

    // The shop's tab (its only one).
    static Node* tabOf(StorePopLayer* shop) {
        for (Node* child : shop->getbuttonLayer()->getChildren())
            if (dynamic_cast<tab_item*>(child)) return child;
        return nullptr;
    }
    // The mean colour of each stock's tile alone, its picture and badge hidden for a moment.
    static std::vector<MeanColour> tilesAlone(const std::vector<StoreToolIcon*>& stocks) {
        // The children are drawn over the tile, so their colours would enter the mean if they
        // stayed visible.
        for (StoreToolIcon* stock : stocks)
            for (Node* child : stock->getChildren())
                child->setVisible(false);
        // One picture, drawn while the children of all the icons are hidden, serves every
        // measurement below. That is why the next loop can show the children again as it goes.
        const ScreenPicture tiles = ScreenPicture::draw();
        std::vector<MeanColour> looks;
        for (StoreToolIcon* stock : stocks) {
            looks.push_back(tiles.mean(tiles.box(drawnBounds(stock))));
            // Makes every child visible instead of restoring an earlier state, so it suits icons
            // whose children were all visible before the call.
            for (Node* child : stock->getChildren())
                child->setVisible(true);
        }
        return looks;
    }
    // The rows of a table whose whole rectangle lies in its window, top to bottom.
    static std::vector<Node*> rowsInSight(TableView* table, int rowTag) {
        // Only the corner is converted to world space. The view size is used as it is, which fits
        // a table drawn at its own scale.
        const Vec2 corner = table->convertToWorldSpace({0, 0});
        const Rect window{corner, table->getViewSize()};
        std::vector<Node*> rows;
        for (int i = 0; i < table->getCellCount(); ++i) {
            // A row without a cell at the moment gives null and is passed over, so the result can
            // start at a later row than 0.
            TableViewCell* cell = table->cellAtIndex(i);
            Node* row = cell ? cell->getChildByTag(rowTag) : nullptr;
            if (!row) continue;
            const Rect r = drawnBounds(row);
            // Both edges must lie inside: with a window from y 100 to 300, a row from 240 to 300
            // is kept and one from 60 to 110 is dropped.
            if (r.minY() >= window.minY() && r.maxY() <= window.maxY()) rows.push_back(row);
        }
        return rows;
    }
    // The rows in sight show where they stand, each below the one before, and the row
    // `chosen` (when one is) stands out from the others.
    static void expectRowsInSight(TableView* table, int rowTag, int chosen = -1) {
        ASSERT_NE(table, nullptr);
        const std::vector<Node*> rows = rowsInSight(table, rowTag);
        // Stops here when too few rows are in sight, since the comparisons below would then prove
        // little or nothing.
        ASSERT_GE(rows.size(), 4u) << "rows in sight";
        // Drawn once before the loop, so the mean colours of all rows come from the same frame and
        // can be compared.
        const ScreenPicture shown = ScreenPicture::draw();
        std::vector<MeanColour> looks;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_TRUE(drawnWhereItStands(rows[i], 0.8));
            if (i > 0) {
                // World y grows upwards, so a lower row has smaller values: a row from 200 to 240
                // followed by one from 150 to 190 passes, as 190 < 200. Rows that touch or overlap
                // fail.
                EXPECT_LT(drawnBounds(rows[i]).maxY(), drawnBounds(rows[i - 1]).minY())
                    << "below the one before";
            }
            looks.push_back(shown.mean(shown.box(drawnBounds(rows[i]))));
        }
        // The number counts among the rows in sight, so it equals the table's row only while the
        // list stands at its top. With rows 2 to 6 in sight, table row 3 would be 1.
        if (chosen >= 0) {
            EXPECT_TRUE(standsOut(looks, static_cast<size_t>(chosen))) << "the row touched last";
        }
    }
};

// Each pack bought with exactly its price, and again one coin short.
TEST_F(Store, APackIsBoughtWithExactlyItsPriceAndRefusedOneCoinShort) {
    StoreLayer* store = open();
    const int packs = static_cast<int>(panel()->getitems().size());
    ASSERT_GE(packs, 4);
    for (int row = 0; row < packs; ++row) {
        const StoreObject& pack = *panel()->getitems()[static_cast<size_t>(row)];
        SCOPED_TRACE(pack.getTitle_en());
        // Taken anew for each pack, so the refusal must leave the count alone and the purchase
        // must raise it by exactly one.
        const int sounds = timesPlayed("buy_gold");

        // The refusal comes first because it must change nothing, which keeps `before` valid for
        // the purchase below. For a price of 100 the two tries are made with 99 and then 100
        // coins.
        profile().coins = pack.getcoins() - 1;
        const Stocks before = stocks();
        tapPack(panel(), row);
        EXPECT_EQ(profile().coins, pack.getcoins() - 1);
        EXPECT_EQ(stocks(), before);
        EXPECT_EQ(tips(), said("Need More Coins!"));
        EXPECT_EQ(timesPlayed("buy_gold"), sounds);
        // Without this the refusal's message could still be on show, and the one-message
        // comparison after the purchase would fail.
        clearTips();

        profile().coins = pack.getcoins();
        tapPack(panel(), row);
        EXPECT_EQ(profile().coins, 0);
        EXPECT_EQ(stocks(), after(before, pack));
        EXPECT_EQ(shownStocks(panel()), asList(after(before, pack))) << "the stocks shown follow";
        EXPECT_EQ(tips(), said("Buy Success!"));
        EXPECT_EQ(timesPlayed("buy_gold"), sounds + 1);
        clearTips();
    }
    // The same layer must still be there: neither refusals nor purchases may rebuild or leave the
    // store.
    EXPECT_EQ(screen<StoreLayer>(), store);
    const Stocks bought = stocks();
    // The stocks are noted before the restart and compared after it, so purchases that changed
    // only the running profile would be caught.
    restart();
    EXPECT_EQ(stocks(), bought);
    EXPECT_EQ(profile().coins, 0);
}

// Column 8 of row 0 holds the price. With the default of 100 a purchase takes 2000 coins down to
// 1900, whereas -1000 used as it stands would raise them to 3000.
TEST_F(Store, ANegativePriceWrittenIntoTheDownloadsNeverAddsCoins) {
    // The packaged tables (the game fixtures here) have no store: the price's default is used.
    downloadTable("Store.plist", builtTableWithCell("Store.plist", "0", 8, "-1000"));
    open();
    const StoreObject& pack = *panel()->getitems()[0];
    EXPECT_EQ(pack.getcoins(), 100);
    profile().coins = 2000;
    const Stocks before = stocks();
    tapPack(panel(), 0);
    EXPECT_EQ(profile().coins, 1900);
    EXPECT_EQ(stocks(), after(before, pack));
}

// Coins for three packs and two touches on one row leave the price of one: at 100 each, 300
// becomes 100. A row that is already highlighted must therefore still sell.
TEST_F(Store, EachTouchIsAPurchaseAndTheTouchedRowIsHighlighted) {
    open();
    const StoreObject& pack = *panel()->getitems()[2];
    profile().coins = 3 * pack.getcoins();
    const Stocks before = stocks();
    tapPack(panel(), 2);
    tapPack(panel(), 2);
    EXPECT_EQ(profile().coins, pack.getcoins());
    EXPECT_EQ(stocks(), after(after(before, pack), pack));
    // Fetches the cell at each call, so a check reads the row's present cell and not one kept from
    // before a tap.
    auto row = [&](int i) {
        return panel()->gettableView()->cellAtIndex(i)->getChildByTag(StorePopLayer::kRowTag);
    };
    EXPECT_TRUE(showsFrame(row(2), "table_item_bg_blue.png"));
    // A tap on another row must move the highlight, so the row touched before has to return to the
    // normal frame.
    tapPack(panel(), 0);
    EXPECT_TRUE(showsFrame(row(0), "table_item_bg_blue.png"));
    EXPECT_TRUE(showsFrame(row(2), "table_item_bg_normal.png"));
}

TEST_F(Store, AnEmptyStockShowsTheGreyTileUntilAPackFillsIt) {
    // Set before the store opens, so the icon is checked as first built. The life icon is the
    // contrast, which needs a starting profile with at least one life.
    profile().shield = 0;
    open();
    StoreToolIcon* shield = panel()->getshieldIcon();
    EXPECT_TRUE(showsFrame(shield, "content_box3.png"));
    EXPECT_TRUE(showsFrame(panel()->getlifeIcon(), "content_box2.png"));
    const auto& items = panel()->getitems();
    // A pack's position in the items is also its row in the table, so the distance from begin()
    // can be tapped directly. No coins are set here, so the starting profile must be able to pay
    // for the pack.
    auto crate = std::find_if(items.begin(), items.end(), [](const auto& p) { return p->getshield() > 0; });
    ASSERT_NE(crate, items.end());
    tapPack(panel(), static_cast<int>(crate - items.begin()));
    EXPECT_TRUE(showsFrame(shield, "content_box2.png"));
    // The stock started from zero, so the value shown is the pack's own amount with nothing added.
    EXPECT_EQ(shield->getval(), (*crate)->getshield());
}

TEST_F(Store, ShowsThePacksInThePlayersLanguage) {
    for (int lang : {0, 1}) {
        // Set before open(), so the labels read below belong to a store opened in that language.
        // Zero expects the _en texts and one the others.
        profile().lang = lang;
        open();
        const StoreObject& pack = *panel()->getitems()[0];
        Node* row = panel()->gettableView()->cellAtIndex(0)->getChildByTag(StorePopLayer::kRowTag);
        EXPECT_EQ(static_cast<Label*>(row->getChildByTag(buy_item::kTitleTag))->getString(),
                  lang ? pack.getTitle() : pack.getTitle_en());
        EXPECT_EQ(static_cast<Label*>(row->getChildByTag(buy_item::kIntroTag))->getString(),
                  lang ? pack.getIntro() : pack.getIntro_en());
    }
}

TEST_F(Store, ABattleNeedsALifeAndALifeBoughtLetsItStart) {
    int loadingScreens = 0;
    // Replaces the loading screen with an empty layer that counts how often it is built, so no
    // real battle loads. The count is held by reference and must outlive any use of it; SetUp()
    // registers the game's own screens again for the next test.
    SceneManager::registerScreen(Screen::LoadGame, [&loadingScreens] {
        ++loadingScreens;
        return Layer::create();
    });
    profile().life = 0;
    StoreLayer* store = open();
    tapButton(store, StoreLayer::kPlayTag);
    EXPECT_EQ(tips(), said("Need More Life!"));
    EXPECT_EQ(screen<StoreLayer>(), store);
    EXPECT_EQ(loadingScreens, 0);

    const auto& items = panel()->getitems();
    auto lives = std::find_if(items.begin(), items.end(), [](const auto& p) { return p->getlife() > 0; });
    ASSERT_NE(lives, items.end());
    tapPack(panel(), static_cast<int>(lives - items.begin()));
    // Uses the same store layer as the refused try, so the life just bought must count without
    // reopening the screen.
    tapButton(store, StoreLayer::kPlayTag);
    EXPECT_EQ(loadingScreens, 1);
}

TEST_F(Store, TheScreensPanelHasNoDimmingNorCancelThePopUpBoth) {
    open();
    EXPECT_FALSE(panel()->getChildByTag(StorePopLayer::kDimTag)->isVisible());
    auto* cancel =
        dynamic_cast<ButtonItem*>(panel()->getbuttonLayer()->getChildByTag(StorePopLayer::kCancelTag));
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->isVisible());
    // Visibility and touch are separate settings: a hidden button that still took touches could
    // close the panel from an empty spot.
    EXPECT_FALSE(cancel->getisClickable());

    // Created without arguments, this is the pop-up form, and it is inspected without being put
    // into a scene.
    StorePopLayer* pop = StorePopLayer::create();
    EXPECT_TRUE(pop->getChildByTag(StorePopLayer::kDimTag)->isVisible());
    auto* popCancel =
        dynamic_cast<ButtonItem*>(pop->getbuttonLayer()->getChildByTag(StorePopLayer::kCancelTag));
    ASSERT_NE(popCancel, nullptr);
    EXPECT_TRUE(popCancel->isVisible());
    EXPECT_TRUE(popCancel->getisClickable());
}

// A host with an offer wall (the desktop has none).
class HostWithOfferWall : public DesktopHostBridge {
public:
    // Answers only the offer wall's status and passes other methods on, so the rest of the host
    // behaves as on the desktop.
    int callInt(const std::string& method) override {
        return method == "fnGetPWStatus" ? 1 : DesktopHostBridge::callInt(method);
    }
};

TEST_F(Store, TheGetGemsButtonOnlyWithAnOfferWallAndTheShopOpen) {
    // The switch is on but the desktop host has no offer wall, so the first pop-up must lack the
    // button. Each case creates a new pop-up after its condition is set.
    profile().status = true;
    EXPECT_EQ(StorePopLayer::create()->getbuttonLayer()->getChildByTag(StorePopLayer::kOfferWallTag),
              nullptr);
    // The bridge takes ownership of the new host, which stays for the last case too, so that one
    // differs from the second only by the switch.
    HostBridge::install(std::make_unique<HostWithOfferWall>());
    EXPECT_NE(StorePopLayer::create()->getbuttonLayer()->getChildByTag(StorePopLayer::kOfferWallTag),
              nullptr);
    profile().status = false;
    EXPECT_EQ(StorePopLayer::create()->getbuttonLayer()->getChildByTag(StorePopLayer::kOfferWallTag),
              nullptr);
}

TEST_F(Store, ShortOfCoinsOpensTheCoinShopOnlyWhileTheShopSwitchIsOn) {
    for (bool status : {false, true}) {
        SCOPED_TRACE(status ? "shop open" : "shop closed");
        profile().status = status;
        StoreLayer* store = open();
        EXPECT_EQ(store->getbuttonLayer()->getChildByTag(61) != nullptr, status) << "the coin shop button";
        profile().coins = 0;
        tapPack(panel(), 0);
        EXPECT_EQ(tips(), said("Need More Coins!"));
        // tapPack() has already run a frame after the tap. One more gives the coin shop, which
        // opens a frame after the touch, time to appear, or to appear wrongly when the switch is
        // off.
        h().step();
        EXPECT_EQ(popUp<CoinsLayer>() != nullptr, status);
        if (status) {
            tapOn(popUp<CoinsLayer>()->getbuttonLayer()->getChildByTag(CoinsLayer::kCancelTag));
            EXPECT_EQ(popUp<CoinsLayer>(), nullptr);
            // Opens the shop again from the store's own button, without a refused purchase leading
            // to it.
            tapOn(store->getbuttonLayer()->getChildByTag(61));
            EXPECT_NE(popUp<CoinsLayer>(), nullptr);
            SceneManager::hidePop();
        }
        // The refusal's message must be gone before the next round, which expects exactly one.
        clearTips();
    }
}

TEST_F(Store, TheButtonsAndTheBackKeyLeadBackAndHome) {
    StoreLayer* store = open();
    tapButton(store, StoreLayer::kBackTag);
    EXPECT_NE(screen<LevelsLayer>(), nullptr);
    // Going back has left the store, so it is opened again for each further way out, and `store`
    // must be renewed with it.
    store = open();
    h().backKey();
    EXPECT_NE(screen<LevelsLayer>(), nullptr);
    store = open();
    h().menuKey();
    EXPECT_EQ(screen<StoreLayer>(), store) << "the menu key does nothing here";
    int menus = 0;
    // Counts how often the menu is asked for and shows an empty layer in its place, so the home
    // button is judged by the request alone.
    SceneManager::registerScreen(Screen::Menu, [&menus] {
        ++menus;
        return Layer::create();
    });
    tapButton(store, StoreLayer::kHomeTag);
    EXPECT_EQ(menus, 1);
}

// The coin shop: coins for gems, bought with exactly the price or refused a gem short.
TEST_F(Store, TheCoinShopSellsCoinsForGems) {
    // The shop opens only while this switch is on, so it must be set before showCoins().
    profile().status = true;
    open();
    SceneManager::showCoins();
    CoinsLayer* shop = popUp<CoinsLayer>();
    ASSERT_NE(shop, nullptr);
    h().step();
    const int packs = static_cast<int>(shop->getitems().size());
    ASSERT_GE(packs, 2);
    for (int row = 0; row < packs; ++row) {
        const CoinsObject& pack = *shop->getitems()[static_cast<size_t>(row)];
        SCOPED_TRACE(pack.getcoins());
        // A start other than zero tells adding from overwriting: a pack of 100 coins must give
        // 107, not 100.
        profile().coins = 7;
        profile().gems = pack.getgems() - 1;
        tapRow(shop->gettableView(), row);
        EXPECT_EQ(profile().gems, pack.getgems() - 1);
        EXPECT_EQ(profile().coins, 7);
        EXPECT_EQ(tips(), said("Need More Gems!"));
        EXPECT_EQ(popUp<CoinsLayer>(), shop) << "no other shop opens";
        clearTips();

        profile().gems = pack.getgems();
        tapRow(shop->gettableView(), row);
        EXPECT_EQ(profile().gems, 0);
        EXPECT_EQ(profile().coins, 7 + pack.getcoins());
        EXPECT_EQ(tips(), said("Buy Success!"));
        clearTips();
    }
    restart();
    EXPECT_EQ(profile().gems, 0);
    // Each round sets the coins back to 7, so only the last pack's coins remain on top, and back()
    // is that pack.
    EXPECT_EQ(profile().coins, 7 + DataHandle::SharedDataHandle()->getCoinsArray().back()->getcoins());
}

// Column 1 of row 0 holds the price in gems. At a price of 0 a player without gems could take the
// coins, so the default of 5 must apply and refuse the purchase.
TEST_F(Store, ACoinPackOfNoGemsWrittenIntoTheDownloadsIsNotFree) {
    downloadTable("Coins.plist", builtTableWithCell("Coins.plist", "0", 1, "0"));
    profile().status = true;
    open();
    SceneManager::showCoins();
    CoinsLayer* shop = popUp<CoinsLayer>();
    ASSERT_NE(shop, nullptr);
    h().step();
    const CoinsObject& pack = *shop->getitems()[0];
    EXPECT_EQ(pack.getgems(), 5);  // the column's default: no packaged coin shop here
    profile().coins = 7;
    profile().gems = 0;
    tapRow(shop->gettableView(), 0);
    EXPECT_EQ(profile().coins, 7);
    EXPECT_EQ(profile().gems, 0);
}

TEST_F(Store, TheCoinShopStaysClosedWhileTheShopSwitchIsOff) {
    profile().status = false;
    open();
    // Asks the scene manager directly, so the switch must be respected there and not only by
    // leaving out a button.
    SceneManager::showCoins();
    EXPECT_EQ(popUp<CoinsLayer>(), nullptr);
    EXPECT_EQ(screen<StoreLayer>()->getChildByTag(61), nullptr);
    EXPECT_TRUE(std::find(host().calls().begin(), host().calls().end(), "fnSetShowAd") !=
                host().calls().end())
        << "the store screen itself shows the banner";
}

TEST_F(Store, TheCoinShopGoesWithItsCancelButtonOrTheBackKey) {
    profile().status = true;
    StoreLayer* store = open();
    SceneManager::showCoins();
    ASSERT_NE(popUp<CoinsLayer>(), nullptr);
    // The open pop-up takes the key first. Without one, the same key leads from the store to the
    // levels.
    h().backKey();
    EXPECT_EQ(popUp<CoinsLayer>(), nullptr);
    EXPECT_EQ(screen<StoreLayer>(), store) << "the back key only closed the shop";
}

// The store as a pop-up over a battle.
class BattleStore : public Store {
protected:
    // The order counts: the screens are registered and the pages linked before the battle that
    // uses them starts, and the pop-up needs a running scene to lie over. A failed ASSERT here
    // keeps the test body from running, so tests can use `battle` and `pop` without checking them.
    void SetUp() override {
        Store::SetUp();
        // The battle's own pages, for the craft the built tables name.
        linkBuiltResources({"ships.plist", "ships.ztex", "UIHudAndDrop.plist", "UIHudAndDrop.png",
                            "BulletEffect.plist", "BulletEffect.ztex", "background1.plist",
                            "background1.png"});
        battle = startBattle(3);
        ASSERT_NE(battle, nullptr);
        SceneManager::showStorePop();
        pop = popUp<StorePopLayer>();
        ASSERT_NE(pop, nullptr);
        h().step();
    }
    // Finds the first pack that holds lives instead of relying on a fixed row, so the order of the
    // table may change.
    int packWithLives() {
        const auto& items = pop->getitems();
        auto it = std::find_if(items.begin(), items.end(), [](const auto& p) { return p->getlife() > 0; });
        EXPECT_NE(it, items.end());
        return static_cast<int>(it - items.begin());
    }

    PlayingScene* battle = nullptr;
    // A plain pointer that does not keep the pop-up alive: once it is closed or replaced, look the
    // new one up with popUp().
    StorePopLayer* pop = nullptr;
};

TEST_F(BattleStore, LivesBoughtReachTheRunningBattle) {
    const int row = packWithLives();
    const StoreObject& pack = *pop->getitems()[static_cast<size_t>(row)];
    Player* craft = battle->getPlayer();
    ASSERT_NE(craft, nullptr);
    // The craft in battle and the profile keep separate counts that need not be equal, so each is
    // compared with its own starting value.
    const int lives = craft->GetLifeCount();
    const int profileLives = profile().life;
    profile().coins = pack.getcoins();
    tapRow(pop->gettableView(), row);
    EXPECT_EQ(profile().life, profileLives + pack.getlife());
    EXPECT_EQ(craft->GetLifeCount(), lives + pack.getlife());
    EXPECT_EQ(tips(), said("Buy Success!"));

    // Short of coins: no life for the battle either.
    profile().coins = 0;
    clearTips();
    tapRow(pop->gettableView(), row);
    EXPECT_EQ(craft->GetLifeCount(), lives + pack.getlife());
}

TEST_F(BattleStore, ShortOfCoinsTheCoinShopOpensOnTheNextFrameNotInsideTheTouch) {
    profile().status = true;
    profile().coins = 0;
    // Tells whether the pop-up still exists without keeping it alive, which the plain pointer
    // could not do.
    WeakRef<StorePopLayer> watched(pop);
    TableViewCell* cell = pop->gettableView()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    Size s = cell->getContentSize();
    const Vec2 at = cell->convertToWorldSpace({s.width / 2, s.height / 2});
    // The touch is sent by hand because tapRow() runs a frame after the release, and the state
    // between the release and that frame is what has to be seen.
    h().touchBegin(at);
    h().step();
    h().touchEnd(at);
    // The touch has been handled to its end, inside the pop-up, which is still there.
    EXPECT_TRUE(watched);
    EXPECT_EQ(popUp<StorePopLayer>(), pop);
    EXPECT_EQ(tips(), said("Need More Coins!"));
    // The first frame after the touch shows the coin shop, and the second, below, lets the
    // replaced pop-up be freed.
    h().step();
    EXPECT_NE(popUp<CoinsLayer>(), nullptr) << "the coin shop a frame later";
    h().step();
    EXPECT_FALSE(watched) << "the store pop-up it replaced is gone";
}

// Over a battle nothing else shows the coins: the pop-up carries the store screen's counter
// where the screen's bar has it, and a purchase shows at once what is left. On the store
// screen the panel leaves the coins to the screen's own bar.
TEST_F(BattleStore, ThePopUpShowsTheCoinsThePacksAreBoughtFrom) {
    coins* counter = pop->getcoinsCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(pop->getChildByTag(StorePopLayer::kCoinsTag), counter);
    EXPECT_EQ(counter->getvalueLabel()->getString(), std::to_string(profile().coins));
    EXPECT_TRUE(drawnWhereItStands(counter, 0.5));
    const Rect shown = onScreen(counter);
    // The counter's box stands 10 from the left edge and 2 below the top: on a screen 480 high its
    // upper edge is at 478.
    EXPECT_NEAR(shown.minX(), 10, 0.5);
    EXPECT_NEAR(shown.maxY(), h().winSize().height - 2, 0.5);

    const int row = packWithLives();
    const int price = pop->getitems()[static_cast<size_t>(row)]->getcoins();
    // The price is added on top, so exactly 600 must remain whatever the pack costs, both in the
    // profile and on the label.
    profile().coins = 600 + price;
    tapRow(pop->gettableView(), row);
    EXPECT_EQ(profile().coins, 600);
    EXPECT_EQ(counter->getvalueLabel()->getString(), "600");
}

TEST_F(Store, TheStoreScreenShowsItsCoinsOnceInItsBar) {
    open();
    EXPECT_EQ(panel()->getcoinsCounter(), nullptr);
    // Searches for counters of this type beyond the bar itself, so a second one left in the panel
    // would make the result two.
    EXPECT_EQ(h().findAll([](Node* n) { return dynamic_cast<coins*>(n) != nullptr; }).size(), 1u);
}

TEST_F(BattleStore, TheCancelButtonClosesThePopUpAndHidesTheBanner) {
    tapOn(pop->getbuttonLayer()->getChildByTag(StorePopLayer::kCancelTag));
    EXPECT_EQ(popUp<StorePopLayer>(), nullptr);
    // Must be the last call and not just one among them, since a later call to show the banner
    // would bring it back.
    EXPECT_EQ(host().calls().back(), "fnSetHideAd");
}

// The picture agrees with the screen: the tab, the five stocks and the rows in sight show
// where they stand, the empty stock's tile is the grey one, the row touched last stands out,
// and the coin shop lies over the store, hiding its rows.
TEST_F(Store, LeavesPicturesOfTheShopsInEachLanguage) {
    profile().status = true;
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang ? "zh" : "en");
        profile().lang = lang;
        // Emptied again in each round. The grey tile can only be found below if the pack in row 1,
        // tapped next, brings no shields.
        profile().shield = 0;
        StoreLayer* store = open();
        tapPack(panel(), 1);
        // Waits until the purchase's message has gone, so it neither covers the rows nor alters
        // the colours measured.
        clearTips();
        picture(lang ? "store-zh" : "store-en");
        EXPECT_GT(ScreenPicture::draw().distinctColours(), 100) << "a blank frame";
        StorePopLayer* shop = panel();
        EXPECT_TRUE(drawnWhereItStands(tabOf(shop), 0.8)) << "the tab";
        const std::vector<StoreToolIcon*> stocks = {shop->getlifeIcon(), shop->getbombIcon(),
                                                    shop->getshieldIcon(), shop->getmagnetIcon(),
                                                    shop->getweaponIcon()};
        for (StoreToolIcon* stock : stocks)
            EXPECT_TRUE(drawnWhereItStands(stock, 0.8)) << "the stock of " << stock->getval();
        // Index 2 is the shield icon in the list above, and its bare tile must differ from the
        // other four.
        EXPECT_TRUE(standsOut(tilesAlone(stocks), 2)) << "the empty stock of shields is grey";
        expectRowsInSight(shop->gettableView(), StorePopLayer::kRowTag, 1);

        SceneManager::showCoins();
        h().stepSeconds(0.2);
        picture(lang ? "coins-zh" : "coins-en");
        CoinsLayer* coins = popUp<CoinsLayer>();
        ASSERT_NE(coins, nullptr);
        expectRowsInSight(coins->gettableView(), CoinsLayer::kRowTag);
        // The store's rows still exist under the coin shop. Drawing such a row may change less
        // than 0.01 of its own box, which shows that the shop covers it.
        for (Node* row : rowsInSight(store->getstorePanel()->gettableView(), StorePopLayer::kRowTag))
            EXPECT_LT(changedByDrawing(row, drawnBounds(row)), 0.01)
                << "a store row shows through the coin shop";
        // Closes the coin shop so that the next language starts from a store with nothing over it.
        SceneManager::hidePop();
    }
}

// The pop-up over a battle: the rows in sight show where they stand, and the battle shows
// dimmed around and behind the panel.
TEST_F(BattleStore, LeavesAPictureOfThePopUpOverTheBattleInEachLanguage) {
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang ? "zh" : "en");
        profile().lang = lang;
        // Shown again because the pop-up from SetUp() was built before the language was set. The
        // new one is therefore looked up below instead of using `pop`.
        SceneManager::showStorePop();
        h().stepSeconds(0.2);
        picture(lang ? "store-pop-zh" : "store-pop-en");
        EXPECT_GT(ScreenPicture::draw().distinctColours(), 100) << "a blank frame";
        StorePopLayer* shown = popUp<StorePopLayer>();
        ASSERT_NE(shown, nullptr);
        expectRowsInSight(shown->gettableView(), StorePopLayer::kRowTag);
        // The panel is the pop-up's outer frame around the well that holds the table. Below it
        // the battle's own layers show, darkened by the pop-up's dim layer; the panel is not.
        Rect panel = onScreen(shown->gettableView()->getParent());
        // Each nine-slice among the direct children widens the rectangle, so its lower edge ends
        // up at the lowest part of the frame.
        for (Node* child : shown->getChildren())
            if (dynamic_cast<NineSlice*>(child)) panel = panel.unionWith(onScreen(child));
        // The full width from the bottom of the screen up to the panel: with the panel's lower
        // edge at 60 on a screen 800 wide, a strip of 800 by 60.
        const Rect below{0, 0, h().winSize().width, panel.minY()};
        ASSERT_GT(below.size.height, 20) << "the panel leaves the bottom of the screen";
        std::vector<Node*> battleLayers;
        // The pop-up's own layer is left out, or drawing the pop-up itself would count as the
        // battle showing. Hidden layers add nothing to the picture.
        for (Node* layer : battle->getChildren())
            if (layer != battle->getpopLayer() && layer->isVisible()) battleLayers.push_back(layer);
        // The layers are measured together, because one alone may be covered by another and seem
        // to change little.
        EXPECT_GT(changedByDrawing(battleLayers, below), 0.9) << "the battle shows behind the pop-up";
        Node* dim = shown->getChildByTag(StorePopLayer::kDimTag);
        ASSERT_NE(dim, nullptr);
        EXPECT_GT(changedByDrawing(dim, below), 0.9) << "the battle is dimmed";
        // Exactly zero is expected: the dim layer lies beneath the panel, so drawing it must not
        // alter a single pixel of the table's area.
        EXPECT_EQ(changedByDrawing(dim, onScreen(shown->gettableView())), 0) << "the panel is not";
    }
}

}  // namespace
