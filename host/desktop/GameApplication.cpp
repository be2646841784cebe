// The game's application object as the desktop starts it: the flags, turned into the game's
// launch options. What they do is the game's business (src/app), not the host's.
#include "autoplay/Autoplay.h"
#include "host/desktop/CreateApplication.h"

namespace host {

LaunchOptions launchOptionsFor(const Options& options) {
    LaunchOptions launch;
    launch.lang = options.lang;
    // A headless run has no one to hear it: it plays (and records) on the silent device.
    launch.silent = options.mute || options.headless;
    if (options.autoplay)
        launch.battle = BattleChoice{
            .series = options.series.value_or(-1), .level = options.level.value_or(-1), .pilot = true};
    return launch;
}

std::unique_ptr<engine::Application> createApplication(const Options& options) {
    return createGameApplication(launchOptionsFor(options));
}

}  // namespace host
