#pragma once
#include <optional>
#include <string_view>

#include "data/RoleConfigObject.h"
#include "data/RoleObject.h"
#include "engine/core/RefPtr.h"

class AESUserDefault;
class DataHandle;
class GameState;

// The one player's profile: currencies, battle tools, lives, progress through the level
// series, unlocked crafts, settings and the status check's switches. Screens and the
// battle read the public fields directly and change them through the named changes below,
// each of which saves at once. SaveUserAppInfo() writes every stored field and flushes the
// enciphered preference store in one step; a writer with no named change yet sets the
// field and calls it.
class QoUserAppInfo final {
public:
    // The four battle tools the profile keeps a stock of.
    enum class Tool { Shield, Magnet, Nuke, WeaponBoost };
    // The most of one tool a stock reaches through pickUpTools (the store sells past it).
    static constexpr int kMaxPickedUpTools = 9;
    // The most any count holds (coins, gems, lives, each tool's stock): nine digits, which
    // every counter on the screens has room for, far below where an int overflows. Every
    // addition stops there, and a count never goes below 0: nothing is bought on credit. A
    // save and a load both hold every count to 0..kMaxCount, whoever set it.
    static constexpr int kMaxCount = 999'999'999;

    // The profile of the current game state.
    static QoUserAppInfo* ShareUserAppInfo();

    virtual RoleObject* getrole() { return role; }
    virtual void setrole(RoleObject* value) { role = value; }
    virtual RoleConfigObject* getroleconfig() { return roleconfig; }
    virtual void setroleconfig(RoleConfigObject* value) { roleconfig = value; }

    void SaveUserAppInfo();

    // How the profile came out of the store: a first run's, as stored, stored but with values
    // out of range (put back in range and saved so), or started again although
    // the store held some of a profile (its "init" flag lost, an emptied file). The ranges of
    // the levels and the crafts are those of the tables loaded with the profile.
    enum class Loaded { FirstRun, Stored, Repaired, Reset };
    Loaded loaded() const { return loaded_; }

    // A craft's upgrade level, 0..9; 0 for a craft that is still locked.
    int getPlayerLeve(int craft);
    // Stores a craft's upgrade level as given and flushes.
    void setPlayerLeve(int craft, int level);

    // ---- changes, each saved at once ----
    // A battle begins: its score and its tally of enemies hit start again at 0.
    void beginBattle();
    // A craft lost in battle costs one of the lives kept between battles, never going below 0.
    void spendLife();
    void addCoins(int count);
    // A level won: `coinsEarned` join the coins and, in the same save, the progress moves on.
    // A level that is not the series' last unlocks the next level of `series` when that is the
    // highest series unlocked (never locking one again), and is the level to play next when
    // `series` is the one chosen. The last level of the highest series, played as the chosen
    // series, unlocks the next series up to kLastUnlockingSeries + 1 and starts it at level 0.
    // Replaying an older series moves nothing but the level to play.
    void levelWon(int series, int playedLevel, int levelsInSeries, int coinsEarned);
    // The last series that unlocks another when its last level is won.
    static constexpr int kLastUnlockingSeries = 1;
    // Tools won in battle: the stock grows by `count` but stops at kMaxPickedUpTools; a
    // stock already there or past it (bought in the store) is left as it is.
    void pickUpTools(Tool tool, int count);
    // The boss of a level has come on stage once: the level screen offers its practice from
    // then on. Kept per series in a key of its own ("bossreached_S", one bit a level), which
    // profiles stored before it simply lack; levels past the bits are never recorded, and a
    // load forgets those of levels past the series' list.
    void bossReachedIn(int series, int level);
    bool hasReachedBoss(int series, int level);
    static constexpr int kBossLevelsRecorded = 31;

    // ---- purchases ----
    // Each checks the balance first. When it holds the price (a balance equal to the price
    // will do), the new balance and the goods are written in one save, so a game killed at
    // any moment keeps either both or neither. Otherwise nothing changes and the answer says
    // which currency is short.
    enum class Purchase { Bought, NeedCoins, NeedGems, NotOnSale };
    // The step of an unlocked craft from its upgrade level to the next, for `price` coins.
    // Not on sale for a locked craft or one at level 9.
    Purchase buyUpgrade(int craft, int price);
    // Crafts unlock in order: only craft lockPlay + 1 is on sale, for `gemPrice` gems when
    // that is above 0 and otherwise for `coinPrice` coins. It starts at upgrade level 0.
    Purchase buyCraft(int craft, int gemPrice, int coinPrice);
    // What a store pack adds to the stocks, for its price in coins.
    struct ToolPack {
        int life = 0, nukeCount = 0, shield = 0, magnet = 0, addCount = 0;
    };
    Purchase buyTools(const ToolPack& pack, int coinPrice);
    // Coins for gems.
    Purchase buyCoins(int coinsGiven, int gemPrice);

    // The shop opens on the first run only for the "app_store" and "website" channels.
    static bool firstRunStatus(std::string_view channel);

    // A battle chosen for this run only (a command-line flag, a test): until it ends, nowSeries
    // and nowlevel read the chosen series and level (a negative one keeps the player's own),
    // while every save keeps writing the player's own choice. The next plain run starts on the
    // player's level, and seeded runs sharing a data directory repeat.
    void chooseBattleForThisRun(int series, int level);
    // The chosen battle starts with `each` of the four tools (0 to kMaxPickedUpTools), for
    // this battle only: it spends and picks up from that stock, while every save keeps writing
    // the player's own stocks, which come back when the battle ends. A battle chosen without
    // it flies with the player's own stocks.
    void chooseToolsForThisRun(int each);
    // The chosen battle is over: nowSeries, nowlevel and the tool stocks are the player's own
    // again.
    void endChosenBattle();

    int life = 0;
    int lang = 0;
    bool sound = false;
    bool music = false;
    bool lefthand = false;
    // Readability aids, both on unless switched off: a dark halo under every enemy shot, and
    // the battle's backdrop dimmed under the actors. Kept under keys of their own
    // ("bulletoutline", "dimbackground"), which a profile stored before them lacks: a missing
    // key reads as on.
    bool bulletoutline = true;
    bool dimbackground = true;
    // Pictures drawn smoothly filtered (on) or crisp and cheaper (off), kept under
    // "smoothtextures"; a profile stored before it reads as on.
    bool smoothtextures = true;
    int shield = 0;
    int magnet = 0;
    int nukeCount = 0;
    int addCount = 0;
    int gems = 0;
    int coins = 0;
    int point = 0;         // this battle only
    int enemyDamaged = 0;  // this battle only
    int lockPlay = 0;      // crafts 0..lockPlay are unlocked
    int nowRole = 0;       // this run only
    int level = 0;
    int nowlevel = 0;
    int Series = 0;
    int nowSeries = 0;
    int time = 0;
    bool update = false;
    bool status = false;
    bool wallstatus = false;

private:
    // Only the game state makes and destroys the profile, with the store it lives in.
    friend class GameState;
    // Loads the profile from `store`, its values put in range (levels and crafts by `tables`),
    // or writes the first run's profile there when the store has none yet.
    QoUserAppInfo(AESUserDefault& store, DataHandle& tables);
    ~QoUserAppInfo() = default;
    QoUserAppInfo(const QoUserAppInfo&) = delete;
    QoUserAppInfo& operator=(const QoUserAppInfo&) = delete;

    // The field that holds a tool's stock.
    static int QoUserAppInfo::*stockField(Tool tool);

    void loadStoredFields();
    // Puts every loaded field in its range; true when one was out of it.
    bool repairStoredFields(DataHandle& tables);
    // Drops the boss records of levels that the series' list does not hold; true when there
    // were any.
    bool repairBossRecords(int series, int levelsInSeries);
    // Some field of a profile is in the store (the "init" flag aside).
    bool holdsSomeOfAProfile();
    void startFirstRun();
    // Sets every stored field into the preference store, without flushing; a count out of
    // its range is put back in it first.
    void writeStoredFields();
    // What a save writes for a whole-number field: the player's own choice while a chosen
    // battle plays, the field's value otherwise.
    int storedValue(int QoUserAppInfo::*number) const;

    struct Choice {
        int series, level;
    };
    std::optional<Choice> ownChoice_;  // set while a battle chosen for this run plays
    struct ToolStocks {
        int shield, magnet, nukeCount, addCount;
    };
    std::optional<ToolStocks> ownTools_;  // set while a battle with chosen tools plays
    // Every stored field and one craft's upgrade level, in one flush.
    void saveWithPlayerLeve(int craft, int level);

    AESUserDefault& store_;
    Loaded loaded_ = Loaded::FirstRun;
    engine::RefPtr<RoleObject> role;
    engine::RefPtr<RoleConfigObject> roleconfig;
};
