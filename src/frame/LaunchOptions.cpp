#include "frame/LaunchOptions.h"

#include "data/AESUserDefault.h"
#include "data/DataHandle.h"
#include "data/GameState.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace {

// The check runs before the launch and must not make the game's state: a store that holds no
// profile yet (its "init" flag unset) would be given a first run before the launch has set it
// up, and the launch may be one that saves nothing. So the store is only read, into a state
// of the check's own, once a profile is known to be there.
int playersSeries() {
    if (GameState::exists()) return QoUserAppInfo::ShareUserAppInfo()->nowSeries;
    const std::string dir = engine::FileUtils::instance().writableDir();
    AESUserDefault store(dir + "/settings.sqlite", engine::SettingsStore::Access::ReadOnly);
    if (!store.getBoolForKey("init")) return 0;
    GameState stored(dir, GameState::Saving::Off);
    return stored.profile().nowSeries;
}

int levelCount(int series) {
    if (GameState::exists())
        return static_cast<int>(DataHandle::SharedDataHandle()->getLevlesArray(series).size());
    engine::RefPtr<DataHandle> tables = engine::adopt<DataHandle>();
    return static_cast<int>(tables->getLevlesArray(series).size());
}

}  // namespace

ChosenLevelCheck checkChosenLevel(const BattleChoice& choice) {
    ChosenLevelCheck check;
    check.series = choice.series >= 0 ? choice.series : playersSeries();
    // Looked for first, so that a missing list is not also logged as an empty table.
    if (!engine::FileUtils::instance().exists(engine::format("config/levels-%d.plist", check.series))) {
        check.fits = false;
        return check;
    }
    check.levelCount = levelCount(check.series);
    check.fits = choice.level < check.levelCount;
    return check;
}
