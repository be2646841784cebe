#pragma once
#include <sys/types.h>

#include <string>

namespace host {

// An X server of the test's own (Xvfb, 1280 x 1024), optionally with a window manager
// (openbox) on it, so window tests need no display of the machine's and never show anything
// on one. When Xvfb (or openbox) is not installed, ok() is false and why() says so: the test
// skips. Both processes end with the object.
class PrivateDisplay {
public:
    static constexpr int kWidth = 1280, kHeight = 1024;

    explicit PrivateDisplay(bool withWindowManager = false);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    // ":N", for $DISPLAY.
    const std::string& name() const { return name_; }

private:
    bool startServer();
    bool startWindowManager();

    pid_t server_ = -1, windowManager_ = -1;
    std::string name_, why_;
};

}  // namespace host
