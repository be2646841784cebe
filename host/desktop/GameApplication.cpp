// The game's application object as the desktop starts it: the flags, turned into the game's
// launch options, and the desktop's answers to the game's host calls installed. What the
// options do is the game's business (src/frame, src/game), not the host's.
#include "game/GameApplication.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "host/desktop/CreateApplication.h"
#include "host/desktop/DesktopBridge.h"
#include "host/desktop/LaunchFlags.h"

namespace host {

std::unique_ptr<engine::Application> createApplication(const Options& options, uint32_t seed,
                                                       std::function<void(bool written)> reportWritten) {
    HostBridge::install(std::make_unique<DesktopBridge>(desktopBridgeSetup(options)));
    LaunchOptions launch = launchOptionsFor(options, seed);
    if (launch.battle) launch.battle->reportWritten = std::move(reportWritten);
    return createGameApplication(std::move(launch));
}

ChosenBattleRefusal refuseChosenBattle(const Options& options) {
    const LaunchOptions launch = launchOptionsFor(options);
    if (!launch.battle) return {};
    // The game's tables and profile, found where its launch will look for them.
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({"HD"});
    if (!options.dataDir.empty()) files.setWritableDir(options.dataDir);
    const ChosenLevelCheck check = checkChosenLevel(*launch.battle);
    if (check.levelCount == 0)
        return {1, engine::format("zephrak: the resources hold no level list for series %d (build them, or "
                                  "set ZEPHRAK_RESOURCES)",
                                  check.series)};
    if (!check.fits)
        return {2, engine::format("zephrak: --level %d: series %d has levels 0 to %d", launch.battle->level,
                                  check.series, check.levelCount - 1)};
    return {};
}

}  // namespace host
