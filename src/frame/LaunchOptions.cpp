#include "frame/LaunchOptions.h"

#include "data/AESUserDefault.h"
#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace {

// The player's series without making a profile: a store that holds none yet (its "init"
// flag unset) would otherwise be given a first run before the launch has set it up.
int playersSeries() {
    if (!AESUserDefault::sharedUserDefault()->getBoolForKey("init")) return 0;
    return QoUserAppInfo::ShareUserAppInfo()->nowSeries;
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
    check.levelCount = static_cast<int>(DataHandle::SharedDataHandle()->getLevlesArray(check.series).size());
    check.fits = choice.level < check.levelCount;
    return check;
}
