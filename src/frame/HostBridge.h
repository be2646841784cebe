#pragma once
#include <memory>
#include <string>
#include <vector>

// The way into the host activity that owns the platform's services (advertising banner,
// offer wall, rating page, device language, network type). The game names a method and the
// host runs it: on Android through the native bridge to the Java activity, on the desktop
// through DesktopHostBridge. A host that lacks a method logs it and answers 0.
class HostBridge {
public:
    virtual ~HostBridge() = default;
    // A method with signature "()V".
    virtual void callVoid(const std::string& method) = 0;
    // A method with signature "()I"; 0 when it cannot be found.
    virtual int callInt(const std::string& method) = 0;

    // The bridge in use; a DesktopHostBridge until the host installs its own.
    static HostBridge& current();
    static void install(std::unique_ptr<HostBridge> bridge);
};

// The desktop's host: no banner or offer wall, but it remembers what the game asked for so
// that tests (and the desktop's own status line) can see it. The language answer is set by
// the desktop's --lang flag or the user's locale.
class DesktopHostBridge : public HostBridge {
public:
    void callVoid(const std::string& method) override;
    int callInt(const std::string& method) override;

    void setLanguage(int language) { language_ = language; }
    bool isBannerShown() const { return bannerShown_; }
    const std::vector<std::string>& calls() const { return calls_; }

private:
    int language_ = -1;  // -1: ask the locale
    bool bannerShown_ = false;
    std::vector<std::string> calls_;
};
