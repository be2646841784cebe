#pragma once
#include <string>

#include "frame/HostBridge.h"
#include "host/desktop/Options.h"
#include "host/desktop/WebPage.h"

namespace host {

// How the desktop answers the game's calls into the host activity, from the flags and the
// environment.
struct DesktopBridgeSetup {
    bool banner = true;  // false with --no-banner: the strip is never drawn
    int language = -1;   // --lang: 1 for zh, 0 for en; -1 asks the locale
    std::string routeFile = "/proc/net/route";
    bool offline = false;     // --offline: no Wi-Fi whatever the routes say
    std::string rateUrl;      // $ZEPHRAK_RATE_URL, else the build's default
    std::string moreAppsUrl;  // $ZEPHRAK_MORE_APPS_URL, else the build's default
    ProgramLauncher launch = launchDetached;
};
DesktopBridgeSetup desktopBridgeSetup(const Options& options);

// The desktop's host activity. It remembers the calls as the plain desktop bridge does and
// answers them as a desktop can: the banner is a thin strip the window draws while the game
// shows it; the language is the --lang flag's or the locale's; "Wi-Fi" means the machine has
// a network route (a desktop's line is not metered); there is no offer wall; the rating and
// more-games pages open in the browser.
class DesktopBridge : public DesktopHostBridge {
public:
    explicit DesktopBridge(DesktopBridgeSetup setup);

    void callVoid(const std::string& method) override;
    int callInt(const std::string& method) override;

    // The game shows its banner now and the strip is allowed.
    bool drawsBanner() const { return setup_.banner && isBannerShown(); }

private:
    DesktopBridgeSetup setup_;
};

// Whether the bridge in use is a desktop one whose banner is on show.
bool bannerOnShow();

}  // namespace host
