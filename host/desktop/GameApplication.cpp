// The game's application object as the desktop starts it: the flags, turned into the game's
// launch options. What they do is the game's business (src/frame, src/game), not the host's.
#include "game/GameApplication.h"
#include "host/desktop/CreateApplication.h"
#include "host/desktop/LaunchFlags.h"

namespace host {

std::unique_ptr<engine::Application> createApplication(const Options& options, uint32_t seed) {
    return createGameApplication(launchOptionsFor(options, seed));
}

}  // namespace host
