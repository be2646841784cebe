// The game's application object as the desktop starts it, with what the command line asks
// of the game: the language, silence, and a pilot-flown battle instead of the menus.
#include "app/AppDelegate.h"
#include "app/HostBridge.h"
#include "data/QoUserAppInfo.h"
#include "engine/AudioEngine.h"
#include "engine/Random.h"
#include "host/desktop/CreateApplication.h"

namespace host {
namespace {

class GameApplication : public AppDelegate {
public:
    explicit GameApplication(const Options& options) : options_(options) {}

    bool applicationDidFinishLaunching() override {
        auto bridge = std::make_unique<DesktopHostBridge>();
        if (!options_.lang.empty()) bridge->setLanguage(options_.lang == "zh" ? 1 : 0);
        HostBridge::install(std::move(bridge));
        // A headless run has no one to hear it: it plays (and records) on the silent device.
        if (options_.mute || options_.headless) engine::AudioEngine::instance().setSilent(true);
        if (options_.autoplay) {
            // The pilot's own seed comes from the run's seed, so --seed repeats the flight.
            auto pilotSeed = static_cast<unsigned>(engine::Random::shared().next());
            setAutoplay(
                AutoplaySettings{options_.series.value_or(-1), options_.level.value_or(-1), pilotSeed});
        }
        if (!AppDelegate::applicationDidFinishLaunching()) return false;
        // For this run only: the player's stored choice is left as it is.
        if (!options_.lang.empty()) QoUserAppInfo::ShareUserAppInfo()->lang = options_.lang == "zh" ? 1 : 0;
        return true;
    }

private:
    Options options_;
};

}  // namespace

std::unique_ptr<engine::Application> createApplication(const Options& options) {
    return std::make_unique<GameApplication>(options);
}

}  // namespace host
