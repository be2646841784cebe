#include "frame/HostBridge.h"

#include "data/HostLanguage.h"
#include "data/SharedState.h"
#include "engine/core/Log.h"

namespace {

std::unique_ptr<HostBridge>& installed() {
    static std::unique_ptr<HostBridge> bridge = [] {
        // A fresh start talks to a fresh desktop host, whatever was installed since.
        shared_state::onReset([] { installed() = std::make_unique<DesktopHostBridge>(); });
        return std::make_unique<DesktopHostBridge>();
    }();
    return bridge;
}

}  // namespace

HostBridge& HostBridge::current() {
    return *installed();
}

void HostBridge::install(std::unique_ptr<HostBridge> bridge) {
    if (bridge) installed() = std::move(bridge);
}

void DesktopHostBridge::callVoid(const std::string& method) {
    calls_.push_back(method);
    if (method == "fnSetShowAd") bannerShown_ = true;
    if (method == "fnSetHideAd") bannerShown_ = false;
}

int DesktopHostBridge::callInt(const std::string& method) {
    calls_.push_back(method);
    if (method == "fnGetLang") return language_ >= 0 ? language_ : desktopHostLanguage();
    if (method == "fnIsWiFi") return 1;  // a desktop's network is not metered
    engine::Log::warnOnce("host:" + method, "did not find android method " + method);
    return 0;
}
