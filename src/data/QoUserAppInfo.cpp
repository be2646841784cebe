/*
 * Loads the player's profile from the preference store, puts bad values back in range, and applies
 * and saves each later change. Construction either loads and repairs a stored profile or writes a
 * first run's, depending on the "init" flag. After that the fields in memory are the working copy,
 * and a save sets them all into the store before one flush. Craft upgrade levels and boss records
 * are the exception: they stay in the store and are read from it on demand. A battle chosen for
 * one run overwrites some fields in memory, while the player's own values are set aside for saves
 * to write and for the end of the battle to restore.
 */
#include "data/QoUserAppInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <string>

#include "data/AESUserDefault.h"
#include "data/BuildSettings.h"
#include "data/DataHandle.h"
#include "data/GameState.h"
#include "data/HostLanguage.h"
#include "engine/core/Log.h"

namespace {

// One stored field: its key and the member it lives in (a whole number or a flag).
struct StoredField {
    // Each row sets one of the two member pointers and leaves the other null; load and save test
    // both to choose between the integer and the boolean call.
    const char* key;
    int QoUserAppInfo::*number;
    bool QoUserAppInfo::*flag;
};

// Load and save both walk this table, so a field missing here, such as point or nowRole, is not
// kept between runs. The keys are how existing profiles are found: renaming one loses the value
// stored under the old name.
constexpr StoredField kStoredFields[] = {
    {"life", &QoUserAppInfo::life, nullptr},         {"lang", &QoUserAppInfo::lang, nullptr},
    {"sound", nullptr, &QoUserAppInfo::sound},       {"music", nullptr, &QoUserAppInfo::music},
    {"lefthand", nullptr, &QoUserAppInfo::lefthand}, {"shield", &QoUserAppInfo::shield, nullptr},
    {"magnet", &QoUserAppInfo::magnet, nullptr},     {"nukeCount", &QoUserAppInfo::nukeCount, nullptr},
    {"addCount", &QoUserAppInfo::addCount, nullptr}, {"gems", &QoUserAppInfo::gems, nullptr},
    {"coins", &QoUserAppInfo::coins, nullptr},       {"lockPlay", &QoUserAppInfo::lockPlay, nullptr},
    {"level", &QoUserAppInfo::level, nullptr},       {"nowlevel", &QoUserAppInfo::nowlevel, nullptr},
    {"Series", &QoUserAppInfo::Series, nullptr},     {"nowSeries", &QoUserAppInfo::nowSeries, nullptr},
    {"time", &QoUserAppInfo::time, nullptr},         {"update", nullptr, &QoUserAppInfo::update},
    {"status", nullptr, &QoUserAppInfo::status},     {"wallstatus", nullptr, &QoUserAppInfo::wallstatus},
};

constexpr const char* kInitKey = "init";

// The switches that came after the first stored profiles: read as on while their key is missing.
struct OnUnlessStored {
    // Kept apart from StoredField because a missing key must mean on here, which a plain boolean
    // read would not show.
    const char* key;
    bool QoUserAppInfo::*flag;
};
constexpr OnUnlessStored kReadabilitySwitches[] = {
    {"bulletoutline", &QoUserAppInfo::bulletoutline},
    {"dimbackground", &QoUserAppInfo::dimbackground},
    {"smoothtextures", &QoUserAppInfo::smoothtextures},
};

// One integer per series, in which bit n stands for level n.
std::string bossReachedKey(int series) {
    return engine::format("bossreached_%d", series);
}

std::string playLevelKey(int craft) {
    return engine::format("playlevel_%d", craft);
}

// The counts a profile keeps, each within 0..kMaxCount.
struct Count {
    const char* key;
    int QoUserAppInfo::*number;
};
// These fields are in kStoredFields too; being listed here adds the clamping on load and save. The
// key serves only to name the field in the repair warning.
constexpr Count kCounts[] = {
    {"life", &QoUserAppInfo::life},         {"shield", &QoUserAppInfo::shield},
    {"magnet", &QoUserAppInfo::magnet},     {"nukeCount", &QoUserAppInfo::nukeCount},
    {"addCount", &QoUserAppInfo::addCount}, {"gems", &QoUserAppInfo::gems},
    {"coins", &QoUserAppInfo::coins},
};

// `count` changed by `added`, held to 0..kMaxCount rather than wrapping past the largest int.
int addedToCount(int count, int added) {
    // Added in 64 bits, since the sum may not fit an int: 999,999,999 + 2,000,000,000 is held to
    // 999,999,999. A negative change stops at 0, so 5 and -8 give 0.
    const long long sum = static_cast<long long>(count) + added;
    return static_cast<int>(std::clamp<long long>(sum, 0, QoUserAppInfo::kMaxCount));
}

// The last index of a table of `rows` rows; a table that reads as empty (missing,
// unreadable) bounds nothing, so that a profile outlives a broken resource.
int lastIndexOf(int rows) {
    // Four rows give 3. With no rows the INT_MAX bound leaves only negative values to be
    // corrected.
    return rows > 0 ? rows - 1 : INT_MAX;
}

// Passing both ends makes std::equal compare lengths as well, so "web" does not match "website".
// The casts matter because std::tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// The game state owns the profile, and the private destructor keeps callers from deleting it.
QoUserAppInfo* QoUserAppInfo::ShareUserAppInfo() {
    return &GameState::current().profile();
}

QoUserAppInfo::QoUserAppInfo(AESUserDefault& store, DataHandle& tables) : store_(store) {
    if (store_.getBoolForKey(kInitKey)) {
        loadStoredFields();
        loaded_ = Loaded::Stored;
        // Repair must follow the load, as it works on the loaded fields. Saving at once also
        // flushes the boss records that the repair changed in the store.
        if (repairStoredFields(tables)) {
            loaded_ = Loaded::Repaired;
            SaveUserAppInfo();
        }
        return;
    }
    // Tells a lost flag from a true first run. Both go on to startFirstRun, but only a real first
    // run leaves loaded_ at its default, FirstRun.
    if (holdsSomeOfAProfile()) {
        loaded_ = Loaded::Reset;
        engine::Log::warn(
            "profile: the store holds a profile without its \"init\" flag; a new profile starts");
    }
    startFirstRun();
}

bool QoUserAppInfo::holdsSomeOfAProfile() {
    engine::SettingsStore& settings = store_.settings();
    for (const StoredField& field : kStoredFields) {
        // Asks whether the key is present instead of reading its value, so a stored 0 or false
        // counts as well. The settings underneath hold enciphered key names, hence the encipher
        // call.
        if (settings.has(AESUserDefault::encipher(field.key))) return true;
    }
    return false;
}

bool QoUserAppInfo::firstRunStatus(std::string_view channel) {
    return equalsIgnoringCase(channel, "app_store") || equalsIgnoringCase(channel, "website");
}

void QoUserAppInfo::loadStoredFields() {
    for (const StoredField& field : kStoredFields) {
        if (field.number) this->*field.number = store_.getIntegerForKey(field.key);
        if (field.flag) this->*field.flag = store_.getBoolForKey(field.key);
    }
    // An empty text means the key is missing and the switch is on; otherwise the stored boolean
    // decides.
    for (const OnUnlessStored& field : kReadabilitySwitches)
        this->*field.flag = store_.getStringForKey(field.key).empty() || store_.getBoolForKey(field.key);
}

bool QoUserAppInfo::repairStoredFields(DataHandle& tables) {
    bool repaired = false;
    // Clamps one value in place and notes in `repaired` that a save is due. A stored lang of 5,
    // for example, is logged and becomes 1; a value already in range is left without a warning.
    auto keepIn = [&](const char* key, int& value, int low, int high) {
        int kept = std::clamp(value, low, high);
        if (kept == value) return;
        engine::Log::warn(engine::format("profile: stored %s %d is out of range %d..%d; it is played as %d",
                                         key, value, low, high, kept));
        value = kept;
        repaired = true;
    };
    keepIn("lang", lang, 0, 1);
    // What picks a table row: a series beyond the level lists, a level beyond its series'
    // list or a craft beyond the crafts table would index nothing. The lists are those loaded
    // now, so a longer list that came with an update of the resources keeps its levels.
    keepIn("Series", Series, 0, kLastUnlockingSeries + 1);
    // The bound is one past kLastUnlockingSeries because winning the last level of that series
    // moves the player into one more: series 0 to 2.
    keepIn("nowSeries", nowSeries, 0, kLastUnlockingSeries + 1);
    keepIn("lockPlay", lockPlay, 0, lastIndexOf(static_cast<int>(tables.getRoles().size())));
    // One slot for each series from 0 to kLastUnlockingSeries + 1, three in all, matching the
    // range just enforced on Series and nowSeries.
    std::array<int, kLastUnlockingSeries + 2> levelsIn{};
    for (size_t series = 0; series < levelsIn.size(); ++series)
        levelsIn[series] = static_cast<int>(tables.getLevlesArray(static_cast<int>(series)).size());
    // Series and nowSeries index the array here, so they have to be clamped before these two
    // lines.
    keepIn("level", level, 0, lastIndexOf(levelsIn[static_cast<size_t>(Series)]));
    keepIn("nowlevel", nowlevel, 0, lastIndexOf(levelsIn[static_cast<size_t>(nowSeries)]));
    // The call stands left of the || so that it runs for each series; the other way round, an
    // earlier repair would skip it.
    for (size_t series = 0; series < levelsIn.size(); ++series)
        repaired = repairBossRecords(static_cast<int>(series), levelsIn[series]) || repaired;
    for (const Count& count : kCounts)
        keepIn(count.key, this->*count.number, 0, kMaxCount);
    return repaired;
}

bool QoUserAppInfo::repairBossRecords(int series, int levelsInSeries) {
    // An empty level list bounds nothing, so all 31 bits are then allowed.
    const int recorded =
        levelsInSeries > 0 ? std::min(levelsInSeries, kBossLevelsRecorded) : kBossLevelsRecorded;
    // One bit per level: 5 levels give 31, binary 11111. A stored 35 (100011) has bit 5 outside
    // that mask and is cut to 3. The unsigned shift keeps the 31-level case in range, where the
    // mask equals the largest int.
    const int kept = static_cast<int>((1u << recorded) - 1u);
    const int stored = store_.getIntegerForKey(bossReachedKey(series));
    if ((stored & ~kept) == 0) return false;
    engine::Log::warn(
        engine::format("profile: stored %s records levels past the %d of the series; they are forgotten",
                       bossReachedKey(series).c_str(), recorded));
    // Set without a flush; returning true makes the constructor save, which flushes it.
    store_.setIntegerForKey(bossReachedKey(series), stored & kept);
    return true;
}

// Fields not assigned here, such as level, Series and lockPlay, keep their defaults from the class
// and are written with the rest.
void QoUserAppInfo::startFirstRun() {
    life = 3;
    sound = true;
    music = true;
    lefthand = false;
    bulletoutline = true;
    dimbackground = true;
    smoothtextures = true;
    shield = 3;
    magnet = 3;
    nukeCount = 3;
    addCount = 3;
    gems = 20;
    coins = 2000;
    // Only a clear "second language" from the host picks it; any other answer is English.
    lang = queryHostLanguage() == 1 ? 1 : 0;
    status = firstRunStatus(build_settings::distributionChannel());

    // The fields go before the "init" flag, and all of them in one flush: a first run cut
    // short leaves either nothing (and starts over) or the whole profile.
    writeStoredFields();
    store_.setBoolForKey(kInitKey, true);
    store_.flush();
}

void QoUserAppInfo::chooseBattleForThisRun(int series, int level) {
    // Only the first choice sets the player's own aside. If the player is at series 0, level 4 and
    // two battles are chosen in a row, endChosenBattle still returns to 0 and 4.
    if (!ownChoice_) ownChoice_ = Choice{nowSeries, nowlevel};
    if (series >= 0) nowSeries = series;
    if (level >= 0) nowlevel = level;
}

void QoUserAppInfo::chooseToolsForThisRun(int each) {
    // Set aside once, as with the battle choice, so a repeated call does not mistake the lent
    // stock for the player's own.
    if (!ownTools_) ownTools_ = ToolStocks{shield, magnet, nukeCount, addCount};
    const int stock = std::clamp(each, 0, kMaxPickedUpTools);
    shield = magnet = nukeCount = addCount = stock;
}

void QoUserAppInfo::endChosenBattle() {
    // Restored before the early return below, because tools can be chosen without a battle.
    // Nothing needs saving here: saves made meanwhile already wrote the player's own values. With
    // neither chosen, the call changes nothing.
    if (ownTools_) {
        shield = ownTools_->shield;
        magnet = ownTools_->magnet;
        nukeCount = ownTools_->nukeCount;
        addCount = ownTools_->addCount;
        ownTools_.reset();
    }
    if (!ownChoice_) return;
    nowSeries = ownChoice_->series;
    nowlevel = ownChoice_->level;
    ownChoice_.reset();
}

// Comparing member pointers tells which field is being saved. Fields outside these six are written
// as they stand, so coins earned in a chosen battle are kept.
int QoUserAppInfo::storedValue(int QoUserAppInfo::*number) const {
    if (ownChoice_ && number == &QoUserAppInfo::nowSeries) return ownChoice_->series;
    if (ownChoice_ && number == &QoUserAppInfo::nowlevel) return ownChoice_->level;
    if (ownTools_ && number == &QoUserAppInfo::shield) return ownTools_->shield;
    if (ownTools_ && number == &QoUserAppInfo::magnet) return ownTools_->magnet;
    if (ownTools_ && number == &QoUserAppInfo::nukeCount) return ownTools_->nukeCount;
    if (ownTools_ && number == &QoUserAppInfo::addCount) return ownTools_->addCount;
    return this->*number;
}

void QoUserAppInfo::writeStoredFields() {
    // Whoever changed a count (a named change, or a writer setting the field), it is saved
    // within its range, and the profile goes on with what was saved.
    for (const Count& count : kCounts)
        this->*count.number = std::clamp(this->*count.number, 0, kMaxCount);
    // Only sets values; the flush is left to callers so that they can add another key, such as
    // "init" or an upgrade level, to the same one.
    for (const StoredField& field : kStoredFields) {
        if (field.number) store_.setIntegerForKey(field.key, storedValue(field.number));
        if (field.flag) store_.setBoolForKey(field.key, this->*field.flag);
    }
    for (const OnUnlessStored& field : kReadabilitySwitches)
        store_.setBoolForKey(field.key, this->*field.flag);
}

void QoUserAppInfo::SaveUserAppInfo() {
    writeStoredFields();
    store_.flush();
}

int QoUserAppInfo::getPlayerLeve(int craft) {
    // Checked before the store is read, so a level left under a locked craft's key does not show.
    if (craft > lockPlay) return 0;
    // setPlayerLeve stores what it is given, so the range is enforced on reading.
    return std::clamp(store_.getIntegerForKey(playLevelKey(craft)), 0, 9);
}

void QoUserAppInfo::setPlayerLeve(int craft, int levelValue) {
    // Writes this one key; changes made to the profile's fields but not yet saved are not
    // included.
    store_.setIntegerForKey(playLevelKey(craft), levelValue);
    store_.flush();
}

void QoUserAppInfo::beginBattle() {
    // Neither tally is a stored field, so both resets stay in memory while the save writes the
    // rest of the profile.
    point = 0;
    enemyDamaged = 0;
    SaveUserAppInfo();
}

void QoUserAppInfo::spendLife() {
    life = std::max(0, life - 1);
    SaveUserAppInfo();
}

void QoUserAppInfo::addCoins(int count) {
    coins = addedToCount(coins, count);
    SaveUserAppInfo();
}

void QoUserAppInfo::levelWon(int series, int playedLevel, int levelsInSeries, int coinsEarned) {
    coins = addedToCount(coins, coinsEarned);
    // Levels count from 0: in a series of 10, level 9 is the last.
    const bool lastLevel = playedLevel >= levelsInSeries - 1;
    if (!lastLevel) {
        // max keeps a replay from locking levels again: with level at 6, winning level 2 leaves 6,
        // though nowlevel becomes 3.
        if (series == Series) level = std::max(level, playedLevel + 1);
        // In a chosen battle this moves only the lent choice, which endChosenBattle replaces with
        // the player's own.
        if (series == nowSeries) nowlevel = playedLevel + 1;
    } else if (series == Series && Series == nowSeries && Series <= kLastUnlockingSeries) {
        // Winning the last level of series 0 leads to series 1, level 0. In series 2 the condition
        // above fails and the progress stays where it is.
        Series += 1;
        nowSeries = Series;
        level = 0;
        nowlevel = 0;
    }
    SaveUserAppInfo();
}

void QoUserAppInfo::bossReachedIn(int series, int level) {
    // A boss already recorded returns early, which spares a write and a flush. The level limit
    // keeps the shift below to bit 30 at most, within a positive int.
    if (series < 0 || level < 0 || level >= kBossLevelsRecorded || hasReachedBoss(series, level)) return;
    const int reached = store_.getIntegerForKey(bossReachedKey(series));
    // With level 0 recorded (1), reaching the boss of level 3 stores 1 | 8 = 9.
    store_.setIntegerForKey(bossReachedKey(series), reached | (1 << level));
    store_.flush();
}

bool QoUserAppInfo::hasReachedBoss(int series, int level) {
    if (series < 0 || level < 0 || level >= kBossLevelsRecorded) return false;
    // From a stored 9, level 3 shifts down to 1 and reads true; level 2 shifts down to 2, whose
    // lowest bit is 0, and reads false.
    return (store_.getIntegerForKey(bossReachedKey(series)) >> level) & 1;
}

void QoUserAppInfo::pickUpTools(Tool tool, int count) {
    // A reference to the field itself, so in a battle with chosen tools the lent stock grows while
    // the save writes the player's own. A stock of 7 picking up 5 ends at 9; one of 15 stays at
    // 15.
    int& stock = this->*stockField(tool);
    // A stock the store has already taken to the cap or past it is never cut back.
    if (stock < kMaxPickedUpTools && count > 0)
        stock = std::min(addedToCount(stock, count), kMaxPickedUpTools);
    SaveUserAppInfo();
}

void QoUserAppInfo::saveWithPlayerLeve(int craft, int levelValue) {
    writeStoredFields();
    // Set between the fields and the flush, so a price paid and the level it bought reach the disk
    // together.
    store_.setIntegerForKey(playLevelKey(craft), levelValue);
    store_.flush();
}

QoUserAppInfo::Purchase QoUserAppInfo::buyUpgrade(int craft, int price) {
    if (craft < 0 || craft > lockPlay) return Purchase::NotOnSale;
    // Already held to 0..9, so past the next check the level saved is between 1 and 9.
    const int from = getPlayerLeve(craft);
    if (from >= 9) return Purchase::NotOnSale;
    if (coins < price) return Purchase::NeedCoins;
    coins -= price;
    saveWithPlayerLeve(craft, from + 1);
    return Purchase::Bought;
}

QoUserAppInfo::Purchase QoUserAppInfo::buyCraft(int craft, int gemPrice, int coinPrice) {
    // With lockPlay at 2, only craft 3 can be bought; owned crafts and later ones are refused
    // before any balance is looked at.
    if (craft != lockPlay + 1) return Purchase::NotOnSale;
    if (gemPrice > 0) {
        if (gems < gemPrice) return Purchase::NeedGems;
        gems -= gemPrice;
    } else {
        if (coins < coinPrice) return Purchase::NeedCoins;
        coins -= coinPrice;
    }
    // Raised before the save so that the unlock, the payment and the starting level share its
    // flush.
    lockPlay = craft;
    // A level left in the store from an older profile would otherwise come back with it.
    saveWithPlayerLeve(craft, 0);
    return Purchase::Bought;
}

QoUserAppInfo::Purchase QoUserAppInfo::buyTools(const ToolPack& pack, int coinPrice) {
    if (coins < coinPrice) return Purchase::NeedCoins;
    coins -= coinPrice;
    // Store goods are limited by kMaxCount, not by the pick-up cap of 9. A pack member left at 0
    // leaves its stock unchanged.
    life = addedToCount(life, pack.life);
    nukeCount = addedToCount(nukeCount, pack.nukeCount);
    shield = addedToCount(shield, pack.shield);
    magnet = addedToCount(magnet, pack.magnet);
    addCount = addedToCount(addCount, pack.addCount);
    SaveUserAppInfo();
    return Purchase::Bought;
}

QoUserAppInfo::Purchase QoUserAppInfo::buyCoins(int coinsGiven, int gemPrice) {
    if (gems < gemPrice) return Purchase::NeedGems;
    // Both balances change in memory before the single save, so no flush holds one without the
    // other.
    gems -= gemPrice;
    coins = addedToCount(coins, coinsGiven);
    SaveUserAppInfo();
    return Purchase::Bought;
}

// Returns a pointer to member instead of a value, so the caller can change the stock in place.
int QoUserAppInfo::*QoUserAppInfo::stockField(Tool tool) {
    switch (tool) {
        case Tool::Shield:
            return &QoUserAppInfo::shield;
        case Tool::Magnet:
            return &QoUserAppInfo::magnet;
        case Tool::Nuke:
            return &QoUserAppInfo::nukeCount;
        // Leaves the switch for the final return, which gives the function a result on every path;
        // the weapon boost's stock is addCount.
        case Tool::WeaponBoost:
            break;
    }
    return &QoUserAppInfo::addCount;
}
