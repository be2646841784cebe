// The game's application object as the desktop starts it: the flags, turned into the game's
// launch options, and the desktop's answers to the game's host calls installed. What the
// options do is the game's business (src/frame, src/game), not the host's.
#include "game/GameApplication.h"
#include "host/desktop/CreateApplication.h"
#include "host/desktop/DesktopBridge.h"
#include "host/desktop/LaunchFlags.h"

namespace host {

std::unique_ptr<engine::Application> createApplication(const Options& options, uint32_t seed) {
    HostBridge::install(std::make_unique<DesktopBridge>(desktopBridgeSetup(options)));
    return createGameApplication(launchOptionsFor(options, seed));
}

}  // namespace host
