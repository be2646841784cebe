#include "frame/HostBridge.h"

#include "data/HostLanguage.h"
#include "data/SharedState.h"
#include "engine/core/Log.h"

namespace {

// Null until the first call asks for the bridge or a host installs one.
std::unique_ptr<HostBridge>& installed() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

void forgetBridge() {
    installed().reset();
}

}  // namespace

HostBridge& HostBridge::current() {
    std::unique_ptr<HostBridge>& bridge = installed();
    if (!bridge) {
        // A fresh start talks to a fresh desktop host, which remembers nothing of the last one.
        shared_state::onReset(&forgetBridge);
        bridge = std::make_unique<DesktopHostBridge>();
    }
    return *bridge;
}

void HostBridge::install(std::unique_ptr<HostBridge> bridge) {
    if (!bridge) return;
    shared_state::onReset(&forgetBridge);
    installed() = std::move(bridge);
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
