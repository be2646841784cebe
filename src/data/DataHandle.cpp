/*
 * Finds property lists by resource name, parses them and passes them to TableReader, which builds
 * the records. Role, coin and store tables go through loadCheckedTable, which adds the packaged
 * copy as a fallback when the lookup found a different file; level lists and level files use
 * loadTable and have none. The arrays of the level file loaded last stay in two shared pointers
 * until the next load replaces them.
 */
#include "data/DataHandle.h"

#include <utility>

#include "data/GameState.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

using engine::PlistValue;

namespace {

// Directories "a" and "a/" with the name "b" both give "a/b". An empty directory returns the name
// alone, since a leading slash would make it absolute.
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// An entry of the level file that must be an array; an empty one when it is not there.
std::shared_ptr<const PlistValue> levelArray(const PlistValue& root, const char* entry,
                                             const std::string& file) {
    const PlistValue& value = root[entry];
    // Copied out of the root, which is a local of loadWhichLevelDate and gone when that returns.
    if (value.isArray()) return std::make_shared<const PlistValue>(value);
    // A Null root (a missing or unreadable file) was reported where it was read.
    if (!root.isNull())
        engine::Log::warnOnce("tables:" + file + ":" + entry,
                              "level file " + file + ": no \"" + entry + "\" array; the level has no rows");
    return std::make_shared<const PlistValue>(PlistValue::Array{});
}

}  // namespace

DataHandle* DataHandle::SharedDataHandle() {
    return &GameState::current().tables();
}

void DataHandle::initEnemySpawnDict() {
    timeArray.reset();
    enemyArray.reset();
}

std::string DataHandle::levelFileName(int level) {
    return engine::format("config/level-1%d.plist", level);
}

// The numbers are joined without a separator, so keys stay distinct only while the level is a
// single digit: craft 0 at level 10 and craft 10 at level 0 would both give "110".
std::string DataHandle::roleConfigKey(int craft, int upgradeLevel) {
    return engine::format("%d%d", craft + 1, upgradeLevel);
}

PlistValue DataHandle::loadTable(const std::string& name) {
    const std::string path = engine::FileUtils::instance().fullPathFor(name);
    if (path.empty()) {
        engine::Log::warnOnce("tables:" + name + ":missing",
                              "table " + name + " is missing; it reads as empty");
        // A Null value, which levelArray takes as a problem already reported.
        return {};
    }
    return engine::PropertyList::load(path);
}

RecordArray<LevelObject> DataHandle::getLevlesArray(int series) {
    const std::string name = engine::format("config/levels-%d.plist", series);
    return TableReader::levels(loadTable(name), name);
}

std::string DataHandle::packagedPathFor(const std::string& name) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string& root = files.resourceRoot();
    // An absolute name does not depend on the resource root, so it has no packaged counterpart;
    // the empty result leaves the table without a fallback.
    if (root.empty() || name.empty() || name.front() == '/') return {};
    // The same order as the resource lookup, with the resource root alone.
    for (const std::string& searchPath : files.searchPaths()) {
        const std::string candidate = joinPath(joinPath(root, searchPath), name);
        if (engine::FileUtils::isFile(candidate)) return candidate;
    }
    const std::string bare = joinPath(root, name);
    return engine::FileUtils::isFile(bare) ? bare : std::string();
}

DataHandle::LoadedTable DataHandle::loadCheckedTable(const std::string& name) {
    LoadedTable loaded;
    const std::string path = engine::FileUtils::instance().fullPathFor(name);
    if (path.empty()) {
        loaded.table = loadTable(name);  // reports the missing table
        return loaded;
    }
    loaded.table = engine::PropertyList::load(path);
    const std::string packagedPath = packagedPathFor(name);
    // When the lookup landed on the packaged file itself, a second parse would only offer the
    // table its own cells as replacements.
    if (packagedPath.empty() || packagedPath == path) return loaded;
    loaded.packaged = engine::PropertyList::load(packagedPath);
    // A downloaded table that does not even parse (its reading was reported) gives way to
    // the packaged one as a whole.
    if (loaded.table.isNull() && !loaded.packaged.isNull()) {
        engine::Log::warnOnce(
            "tables:" + name + ":unreadable",
            "table " + name + ": the downloaded copy is unreadable; the packaged one is used");
        loaded.table = std::move(loaded.packaged);
        // A moved-from value need not be Null, so it is cleared explicitly to make fallback()
        // return null.
        loaded.packaged = {};
    }
    return loaded;
}

RecordArray<RoleObject> DataHandle::getRoles() {
    const std::string name = "config/roles.plist";
    // Kept as a named local because fallback() points into it and must stay valid while the reader
    // runs.
    const LoadedTable loaded = loadCheckedTable(name);
    return TableReader::roles(loaded.table, name, loaded.fallback());
}

// The file name counts crafts from 0 and the key from 1: craft 2 at level 3 reads the key "33" in
// "config/role-2.plist".
RoleConfigObject* DataHandle::getRoleConfig(int craft, int upgradeLevel) {
    const std::string name = engine::format("config/role-%d.plist", craft);
    const LoadedTable loaded = loadCheckedTable(name);
    return TableReader::roleConfig(loaded.table, roleConfigKey(craft, upgradeLevel), name, loaded.fallback());
}

RecordArray<CoinsObject> DataHandle::getCoinsArray() {
    const std::string name = "config/Coins.plist";
    const LoadedTable loaded = loadCheckedTable(name);
    return TableReader::coins(loaded.table, name, loaded.fallback());
}

RecordArray<StoreObject> DataHandle::getStoreArray() {
    const std::string name = "config/Store.plist";
    const LoadedTable loaded = loadCheckedTable(name);
    return TableReader::store(loaded.table, name, loaded.fallback());
}

void DataHandle::loadWhichLevelDate(int level) {
    const std::string name = levelFileName(level);
    const PlistValue root = loadTable(name);
    // Drops only this object's references; a caller still holding a pointer keeps the previous
    // level's rows.
    initEnemySpawnDict();
    timeArray = levelArray(root, "TimeArray", name);
    enemyArray = levelArray(root, "EnemyProperty", name);
}
