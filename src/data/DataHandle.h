#pragma once
#include <memory>
#include <string>

#include "data/TableReader.h"
#include "engine/assets/PropertyList.h"
#include "engine/core/Create.h"
#include "engine/core/Ref.h"

// The loader of the configuration tables under "config/": a downloaded table (in the
// writable downloads folder, which the updater fills but anyone can write to by hand) is
// read before the packaged one. Every cell is checked against its column's range (see
// TableReader); a downloaded table's bad cell falls back on the packaged table's cell (and
// a downloaded table that does not parse on the packaged table), so the packaged copy is
// read too whenever a downloaded one is in use. Every call reads and
// parses its files again: the tables are small and there is no cache. Besides the tables
// it holds the two arrays of the level file loaded last, for the level script.
class DataHandle : public engine::Ref {
public:
    // The tables of the current game state.
    static DataHandle* SharedDataHandle();

    // The levels of series 0, 1 or 2 ("config/levels-%d.plist").
    RecordArray<LevelObject> getLevlesArray(int series);
    // Every craft ("config/roles.plist"); the row index is the craft's index.
    RecordArray<RoleObject> getRoles();
    // One upgrade level (0..9) of one craft, auto-released; zeros when the table lacks it.
    RoleConfigObject* getRoleConfig(int craft, int upgradeLevel);
    RecordArray<CoinsObject> getCoinsArray();
    RecordArray<StoreObject> getStoreArray();

    // Reads "config/level-1%d.plist" and keeps its "TimeArray" and "EnemyProperty" arrays,
    // dropping the pair loaded before. A missing file or entry gives an empty array.
    void loadWhichLevelDate(int level);
    // The arrays of the last loaded level file, null before the first load. A caller that
    // keeps them past the next load holds on to its own copy of the pointer.
    std::shared_ptr<const engine::PlistValue> getTimeArray() const { return timeArray; }
    std::shared_ptr<const engine::PlistValue> getEnemyArray() const { return enemyArray; }

    // The file a level number reads: level 3 gives "config/level-13.plist".
    static std::string levelFileName(int level);
    // The key of one upgrade level in a craft's file: craft 0 at level 9 gives "19".
    static std::string roleConfigKey(int craft, int upgradeLevel);

private:
    friend struct engine::Construct;  // the game state makes it
    DataHandle() { initEnemySpawnDict(); }
    void initEnemySpawnDict();
    // A table as the game reads it and the packaged copy its bad cells fall back on.
    struct LoadedTable {
        engine::PlistValue table;
        // Null when the table read is the packaged one itself (or there is no packaged one).
        engine::PlistValue packaged;
        const engine::PlistValue* fallback() const { return packaged.isNull() ? nullptr : &packaged; }
    };
    // Resolves a resource name and parses it; a Null value (reported) when it is missing.
    static engine::PlistValue loadTable(const std::string& name);
    // The table and, when it came from the downloads folder, its packaged copy.
    static LoadedTable loadCheckedTable(const std::string& name);
    // The path of the packaged copy of a resource (under the resource root), or empty.
    static std::string packagedPathFor(const std::string& name);

    std::shared_ptr<const engine::PlistValue> timeArray;
    std::shared_ptr<const engine::PlistValue> enemyArray;
};
