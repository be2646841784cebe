#include "data/DataHandle.h"

#include "data/GameState.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

using engine::PlistValue;

namespace {

// An entry of the level file that must be an array; an empty one when it is not there.
std::shared_ptr<const PlistValue> levelArray(const PlistValue& root, const char* entry,
                                             const std::string& file) {
    const PlistValue& value = root[entry];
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

std::string DataHandle::roleConfigKey(int craft, int upgradeLevel) {
    return engine::format("%d%d", craft + 1, upgradeLevel);
}

PlistValue DataHandle::loadTable(const std::string& name) {
    const std::string path = engine::FileUtils::instance().fullPathFor(name);
    if (path.empty()) {
        engine::Log::warnOnce("tables:" + name + ":missing",
                              "table " + name + " is missing; it reads as empty");
        return {};
    }
    return engine::PropertyList::load(path);
}

RecordArray<LevelObject> DataHandle::getLevlesArray(int series) {
    const std::string name = engine::format("config/levels-%d.plist", series);
    return TableReader::levels(loadTable(name), name);
}

RecordArray<RoleObject> DataHandle::getRoles() {
    const std::string name = "config/roles.plist";
    return TableReader::roles(loadTable(name), name);
}

RoleConfigObject* DataHandle::getRoleConfig(int craft, int upgradeLevel) {
    const std::string name = engine::format("config/role-%d.plist", craft);
    return TableReader::roleConfig(loadTable(name), roleConfigKey(craft, upgradeLevel), name);
}

RecordArray<CoinsObject> DataHandle::getCoinsArray() {
    const std::string name = "config/Coins.plist";
    return TableReader::coins(loadTable(name), name);
}

RecordArray<StoreObject> DataHandle::getStoreArray() {
    const std::string name = "config/Store.plist";
    return TableReader::store(loadTable(name), name);
}

void DataHandle::loadWhichLevelDate(int level) {
    const std::string name = levelFileName(level);
    const PlistValue root = loadTable(name);
    initEnemySpawnDict();
    timeArray = levelArray(root, "TimeArray", name);
    enemyArray = levelArray(root, "EnemyProperty", name);
}
