/*
 * Answers the game's calls by method name. desktopBridgeSetup() settles the flags and addresses
 * once, and the bridge keeps them. Calls it has no desktop answer for go to DesktopHostBridge,
 * which also keeps the banner's state that drawsBanner() reads.
 */
#include "host/desktop/DesktopBridge.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "host/desktop/NetworkRoute.h"

namespace host {

namespace {

std::string setting(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // A variable set to nothing counts as not set.
    return value && *value ? value : fallback;
}

}  // namespace

DesktopBridgeSetup desktopBridgeSetup(const Options& options) {
    DesktopBridgeSetup setup;
    setup.banner = options.banner;
    setup.offline = options.offline;
    if (!options.lang.empty()) setup.language = options.lang == "zh" ? 1 : 0;
    setup.rateUrl = setting("ZEPHRAK_RATE_URL", ZEPHRAK_DEFAULT_RATE_URL);
    setup.moreAppsUrl = setting("ZEPHRAK_MORE_APPS_URL", ZEPHRAK_DEFAULT_MORE_APPS_URL);
    return setup;
}

DesktopBridge::DesktopBridge(DesktopBridgeSetup setup) : setup_(std::move(setup)) {
    // At -1 the language is left to the base class.
    if (setup_.language >= 0) setLanguage(setup_.language);
}

void DesktopBridge::callVoid(const std::string& method) {
    DesktopHostBridge::callVoid(method);  // remembered; the banner's state follows
    if (method == "fnScoreThisApp")
        openWebPage("rating page", setup_.rateUrl, setup_.launch);
    else if (method == "fnShowMoreApps")
        openWebPage("page of more games", setup_.moreAppsUrl, setup_.launch);
    else if (method == "fnShowPW")
        engine::Log::info("there is no offer wall on the desktop");
}

int DesktopBridge::callInt(const std::string& method) {
    if (method == "fnIsWiFi") {
        DesktopHostBridge::callInt(method);  // remembered; the answer is the desktop's own
        // With --offline the routes are not looked at. The route file is asked anew at each call,
        // so the answer follows the network while the game runs.
        return !setup_.offline && hasNetworkRoute(setup_.routeFile) ? 1 : 0;
    }
    if (method == "fnGetPWStatus") return 0;  // no offer wall, and nothing missing to report
    return DesktopHostBridge::callInt(method);
}

bool bannerOnShow() {
    auto* desktop = dynamic_cast<DesktopBridge*>(&HostBridge::current());
    // Another kind of bridge makes the cast null, which counts as no banner.
    return desktop && desktop->drawsBanner();
}

}  // namespace host
