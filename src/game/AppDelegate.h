#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/services/Application.h"
#include "frame/LaunchOptions.h"

namespace engine {
class Ref;
}

// The game's application object: sets up the screen geometry, the resources and the
// profile at launch and shows the launch screen; pauses everything in the background.
class AppDelegate : public engine::Application {
public:
    explicit AppDelegate(LaunchOptions options = {});
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // How a battle chosen in the launch options is started instead of the launch screen.
    void setBattleStarter(BattleStarter starter) { battleStarter_ = std::move(starter); }
    const LaunchOptions& launchOptions() const { return options_; }

    // The remote status check, scheduled once after launch and after each return.
    void fnGetStatus();
    int statusChecksRun() const { return statusChecks_; }

private:
    void applyLaunchOptions();
    void scheduleStatusCheck(float delay);
    // What the player must hear about their saved game, as floating messages (text keys).
    void showNotices(const std::vector<std::string>& keys);

    LaunchOptions options_;
    BattleStarter battleStarter_;
    engine::RefPtr<engine::Ref> clock_;  // what the status check's timer is scheduled on
    int statusChecks_ = 0;
};
