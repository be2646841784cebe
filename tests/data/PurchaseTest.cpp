/*
 * Checks that a purchase moves price and goods together and reaches the disk by itself. The table
 * and the single-purpose tests set a balance or take the first run's, buy, call restart() and read
 * the profile again, so they compare what was stored and not the object that was changed. The kill
 * test forks a child that buys without pause, ends it with SIGKILL after a random delay and weighs
 * the coins gone from the purse against the goods found. That sum works because the child's prices
 * are fixed, so the goods alone tell what was paid.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "data/AESUserDefault.h"
#include "data/QoUserAppInfo.h"
#include "tests/data/DataTestEnvironment.h"

namespace {

using Purchase = QoUserAppInfo::Purchase;

class Purchases : public DataTest {
protected:
    // Asked for anew on each call, so that after restart() a test reads the new run's profile and
    // not a reference taken before it.
    QoUserAppInfo& profile() { return *QoUserAppInfo::ShareUserAppInfo(); }
    // Reads the key itself, past getPlayerLeve, which answers 0 for a locked craft and clamps the
    // rest.
    int storedLevel(int craft) {
        return AESUserDefault::sharedUserDefault()->getIntegerForKey("playlevel_" + std::to_string(craft));
    }
};

// One purchase from a set balance; what the next run finds.
struct PurchaseCase {
    const char* name;
    int coins, gems, lockPlay;
    std::function<Purchase(QoUserAppInfo&)> buy;
    Purchase answer;
    int coinsAfter, gemsAfter, lockPlayAfter;
    int craft0LevelAfter;
};

// No save stands between the purchase and restart(): a purchase that changed memory alone would be
// missing from the next run.
TEST_F(Purchases, TakeThePriceOnceWithTheGoodsOrNothingAtAll) {
    const QoUserAppInfo::ToolPack lives{.life = 3};
    // Rows sit on both sides of a price: 300 coins for an upgrade at 300 leave 0 and level 1,
    // while 299 leave everything as it was. A craft with a gem price is paid in gems alone, so
    // buyCraft(1, 20, 1500) takes 20 gems and leaves the 9000 coins. With lockPlay 0 just craft 1
    // is on sale; craft 2 is refused however full the purse.
    const PurchaseCase cases[] = {
        {"upgrade with exactly the price", 300, 0, 0, [](QoUserAppInfo& p) { return p.buyUpgrade(0, 300); },
         Purchase::Bought, 0, 0, 0, 1},
        {"upgrade one coin short", 299, 0, 0, [](QoUserAppInfo& p) { return p.buyUpgrade(0, 300); },
         Purchase::NeedCoins, 299, 0, 0, 0},
        {"upgrade of a locked craft", 9999, 0, 0, [](QoUserAppInfo& p) { return p.buyUpgrade(1, 10); },
         Purchase::NotOnSale, 9999, 0, 0, 0},
        {"craft for coins, exactly", 1500, 5, 0, [](QoUserAppInfo& p) { return p.buyCraft(1, 0, 1500); },
         Purchase::Bought, 0, 5, 1, 0},
        {"craft for coins, short", 1499, 50, 0, [](QoUserAppInfo& p) { return p.buyCraft(1, 0, 1500); },
         Purchase::NeedCoins, 1499, 50, 0, 0},
        {"craft for gems, exactly", 9000, 20, 0, [](QoUserAppInfo& p) { return p.buyCraft(1, 20, 1500); },
         Purchase::Bought, 9000, 0, 1, 0},
        {"craft for gems, short", 9000, 19, 0, [](QoUserAppInfo& p) { return p.buyCraft(1, 20, 1500); },
         Purchase::NeedGems, 9000, 19, 0, 0},
        {"a craft past the next one", 9000, 99, 0, [](QoUserAppInfo& p) { return p.buyCraft(2, 0, 100); },
         Purchase::NotOnSale, 9000, 99, 0, 0},
        {"a craft owned already", 9000, 99, 2, [](QoUserAppInfo& p) { return p.buyCraft(2, 0, 100); },
         Purchase::NotOnSale, 9000, 99, 2, 0},
        {"tools, exactly", 100, 0, 0, [lives](QoUserAppInfo& p) { return p.buyTools(lives, 100); },
         Purchase::Bought, 0, 0, 0, 0},
        {"tools, short", 99, 0, 0, [lives](QoUserAppInfo& p) { return p.buyTools(lives, 100); },
         Purchase::NeedCoins, 99, 0, 0, 0},
        {"coins, exactly", 10, 5, 0, [](QoUserAppInfo& p) { return p.buyCoins(600, 5); }, Purchase::Bought,
         610, 0, 0, 0},
        {"coins, short", 10, 4, 0, [](QoUserAppInfo& p) { return p.buyCoins(600, 5); }, Purchase::NeedGems,
         10, 4, 0, 0},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        QoUserAppInfo& p = profile();
        p.coins = c.coins;
        p.gems = c.gems;
        p.lockPlay = c.lockPlay;
        p.life = 1;
        // Saved before buying, so that a refused purchase also has this row's balance on disk for
        // the restart to find.
        p.SaveUserAppInfo();
        // The level has its own key, apart from the fields set above. Without this reset, the
        // level 1 bought in the first row would show up in the later rows, which expect 0.
        p.setPlayerLeve(0, 0);
        EXPECT_EQ(c.buy(p), c.answer);
        restart();
        EXPECT_EQ(profile().coins, c.coinsAfter);
        EXPECT_EQ(profile().gems, c.gemsAfter);
        EXPECT_EQ(profile().lockPlay, c.lockPlayAfter);
        EXPECT_EQ(profile().getPlayerLeve(0), c.craft0LevelAfter);
        // The expected lives hang on the row's name, so renaming that row changes what is checked:
        // 1 life plus the pack's 3 makes 4, and elsewhere the 1 must stay.
        const bool toolsBought = std::string(c.name) == "tools, exactly";
        EXPECT_EQ(profile().life, toolsBought ? 4 : 1);
    }
}

TEST_F(Purchases, UpgradesClimbOneLevelAtATimeAndStopAtNine) {
    QoUserAppInfo& p = profile();
    p.coins = 100;
    for (int level = 1; level <= 9; ++level) {
        ASSERT_EQ(p.buyUpgrade(0, 1), Purchase::Bought) << level;
        EXPECT_EQ(p.getPlayerLeve(0), level);
    }
    EXPECT_EQ(p.buyUpgrade(0, 1), Purchase::NotOnSale);
    restart();
    // Nine upgrades at 1 coin each take 100 down to 91; the refused tenth must cost nothing.
    EXPECT_EQ(profile().coins, 91);
    EXPECT_EQ(profile().getPlayerLeve(0), 9);
}

TEST_F(Purchases, ANewCraftStartsAtLevelZeroWhateverTheStoreHeldForIt) {
    QoUserAppInfo& p = profile();
    p.setPlayerLeve(1, 7);  // an old profile's leftover
    p.coins = 1500;
    ASSERT_EQ(p.buyCraft(1, 0, 1500), Purchase::Bought);
    restart();
    // Buying unlocks craft 1, so a leftover 7 would now count as seven upgrades nobody paid for.
    // Both the key and the getter must say 0.
    EXPECT_EQ(storedLevel(1), 0);
    EXPECT_EQ(profile().getPlayerLeve(1), 0);
}

TEST_F(Purchases, PacksAddToEveryStock) {
    QoUserAppInfo& p = profile();  // first run: 3 lives and three of each tool
    // Each stock gets a different amount, so two stocks mixed up would show: from 3 each, they end
    // at 4, 5, 6, 7 and 8.
    ASSERT_EQ(p.buyTools({.life = 1, .nukeCount = 2, .shield = 3, .magnet = 4, .addCount = 5}, 140),
              Purchase::Bought);
    restart();
    EXPECT_EQ(profile().coins, 2000 - 140);
    EXPECT_EQ(profile().life, 4);
    EXPECT_EQ(profile().nukeCount, 5);
    EXPECT_EQ(profile().shield, 6);
    EXPECT_EQ(profile().magnet, 7);
    EXPECT_EQ(profile().addCount, 8);
}

// A child buys on and on until it is killed; whatever moment the kill comes, the next run
// must find every coin and gem that left the purse in goods. Prices: the upgrade of craft c
// to level l costs l coins, a craft 5 coins, a life 3 coins, and a gem buys 2 coins.
class KilledMidPurchase : public Purchases {
protected:
    // Once the ten crafts are fully upgraded, a trip round the loop costs one gem and, net, one
    // coin, so the gems run out first, after 100000 trips.
    static constexpr int kCoins = 1000000, kGems = 100000;

    // Ten crafts to buy, where the fixtures have three: a loaded profile keeps its crafts
    // within the table.
    void SetUp() override {
        Purchases::SetUp();
        downloadLongerList("roles.plist", 10, "roles.plist");
    }

    [[noreturn]] static void buyForever(int saved) {
        QoUserAppInfo& p = *QoUserAppInfo::ShareUserAppInfo();
        p.coins = kCoins;
        p.gems = kGems;
        p.life = 0;
        p.lockPlay = 0;
        // Must be stored before told(): the parent may kill as soon as it has the byte, and a
        // store without this balance would not fit the sum in coinsSpent.
        p.SaveUserAppInfo();
        // _exit skips the exit handlers and buffered output that fork() copied from the parent.
        // Each step has its own code, so the parent's message shows which one failed.
        auto told = [saved] {
            const char done = 1;
            if (write(saved, &done, 1) != 1) _exit(3);
        };
        told();
        for (int craft = 0;; ++craft) {
            // Craft 0 is owned from the start, so buying begins with craft 1. From 10 on, past the
            // table, the loop goes on with lives and coins.
            if (craft > 0 && craft < 10 && p.buyCraft(craft, 0, 5) != Purchase::Bought) _exit(4);
            for (int level = 1; craft < 10 && level <= 9; ++level)
                if (p.buyUpgrade(craft, level) != Purchase::Bought) _exit(5);
            if (p.buyTools({.life = 1}, 3) != Purchase::Bought) _exit(6);
            if (p.buyCoins(2, 1) != Purchase::Bought) _exit(7);
            if (craft > 100000) _exit(8);
        }
    }

    // The coins the goods in the profile account for.
    int coinsSpent(QoUserAppInfo& p) {
        // Coins bought with gems count against the spending. With craft 0 at level 9, craft 1 at
        // level 2, one life and one gem gone: 5 + 3 - 2 + 45 + 3 = 54.
        int spent = 5 * p.lockPlay + 3 * p.life - 2 * (kGems - p.gems);
        for (int craft = 0; craft <= p.lockPlay && craft < 10; ++craft) {
            const int level = p.getPlayerLeve(craft);
            // Level l cost l coins, so a craft at level 3 took 1 + 2 + 3 = 6.
            spent += level * (level + 1) / 2;
        }
        return spent;
    }
};

TEST_F(KilledMidPurchase, NeverLeavesAPlayerChargedWithoutTheGoodsOrTheOtherWayRound) {
    std::mt19937 rng(1414);
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
    for (int round = 0; round < 16; ++round) {
        // Every round buys from an empty store, so every craft starts at level 0.
        restart();
        // The write-ahead log and its index go with the main file, since they belong to the
        // database being removed.
        for (const char* suffix : {"", "-wal", "-shm"})
            std::remove((settingsPath() + suffix).c_str());
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(saved[0]);
            buyForever(saved[1]);
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // below return 0 instead of waiting for ever.
        close(saved[1]);
        char done = 0;
        ASSERT_EQ(read(saved[0], &done, 1), 1) << "the child died before its first save";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // The child must be gone before the parent opens the store, so that nothing still writes
        // to it or holds its locks.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(saved[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped buying on its own: " << WEXITSTATUS(status);

        restart();
        QoUserAppInfo& p = profile();
        // Holds after any whole number of purchases, so the test need not know how far the child
        // got.
        EXPECT_EQ(kCoins - p.coins, coinsSpent(p))
            << "round " << round << ": coins " << p.coins << ", gems " << p.gems << ", crafts " << p.lockPlay
            << ", lives " << p.life;
    }
}

}  // namespace
