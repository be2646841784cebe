#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/services/Application.h"
#include "frame/LaunchOptions.h"

namespace engine {
class HttpClient;
class Ref;
struct HttpResponse;
}  // namespace engine

// The game's application object: sets up the screen geometry, the resources and the
// profile at launch and shows the launch screen; pauses everything in the background; and
// asks the status service for the profile's switches shortly after the launch and after
// each return to the foreground.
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

    // The remote status check, scheduled once after launch and after each return: posts the
    // game's version, channel and platform to the update server's status endpoint.
    void fnGetStatus(float elapsed = 0);
    int statusChecksRun() const { return statusChecks_; }
    // The status answer, on the engine thread: a sound one sets the profile's `status`,
    // `update` and `wallstatus` and saves them; a failed request or a bad answer changes
    // nothing. Without a response nothing happens.
    void onGetFinished(engine::HttpClient* client, const engine::HttpResponse* response);

private:
    void applyLaunchOptions();
    void scheduleStatusCheck(float delay);
    // What the player must hear about their saved game, as floating messages (text keys).
    void showNotices(const std::vector<std::string>& keys);

    LaunchOptions options_;
    BattleStarter battleStarter_;
    // What the status check's timer is scheduled on, and its request's owner: an answer
    // that comes after the application is gone is dropped.
    engine::RefPtr<engine::Ref> clock_;
    int statusChecks_ = 0;
};
