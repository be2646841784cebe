#include "host/desktop/LaunchFlags.h"

namespace host {

LaunchOptions launchOptionsFor(const Options& options, uint32_t seed) {
    LaunchOptions launch;
    launch.lang = options.lang;
    // A headless run has no one to hear it: it plays (and records) on the silent device.
    launch.silent = options.mute || options.headless;
    launch.updateServer = options.updateServer;
    launch.saving = savesToDataDir(options) && !options.dataDirInUse;
    launch.dataDirInUse = options.dataDirInUse;
    launch.updateKey = options.updateKey;
    // Boss N is the boss of the series' level N (counted from 1, the levels from 0).
    const int level = options.practiceBoss ? *options.practiceBoss - 1 : options.level.value_or(-1);
    if (options.autoplay || options.series || options.level || options.practiceBoss)
        launch.battle = BattleChoice{.series = options.series.value_or(-1),
                                     .level = level,
                                     .pilot = options.autoplay,
                                     .practice = options.practiceBoss.has_value(),
                                     .reportFile = options.reportFile,
                                     .runSeed = seed,
                                     .endsRun = options.headless && options.autoplay,
                                     .craft = options.craft.value_or(-1),
                                     .upgrade = options.upgrade.value_or(-1),
                                     .tools = options.tools.value_or(-1),
                                     .pilotModel = options.pilot.empty() ? "perfect" : options.pilot};
    if (launch.battle && options.replayedBattle) {
        launch.battle->practice = options.replayedBattle->practice;
        launch.battle->fadeIn = options.replayedBattle->fadeIn;
        launch.storeInMemory = options.replayedBattle->store;
    }
    return launch;
}

bool savesToDataDir(const Options& options) {
    // A replay is watched, not played: what it wins is not the player's.
    if (!options.replayFile.empty()) return false;
    return !(options.autoplay && options.dataDir.empty());
}

}  // namespace host
