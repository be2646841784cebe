#pragma once
#include <optional>

#include "app/Autoplay.h"
#include "engine/Application.h"
#include "engine/RefPtr.h"

namespace engine {
class Ref;
}

// The game's application object: sets up the screen geometry, the resources and the
// profile at launch and shows the launch screen; pauses everything in the background.
class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Launch straight into a pilot-flown battle instead of the launch screen.
    void setAutoplay(std::optional<AutoplaySettings> settings) { autoplay_ = settings; }

    // The remote status check, scheduled once after launch and after each return.
    void fnGetStatus();
    int statusChecksRun() const { return statusChecks_; }

private:
    void scheduleStatusCheck(float delay);

    std::optional<AutoplaySettings> autoplay_;
    engine::RefPtr<engine::Ref> clock_;  // what the status check's timer is scheduled on
    int statusChecks_ = 0;
};
