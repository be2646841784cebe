// The window itself, on an X server of the test's own (skipped when Xvfb is not installed).
#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) would break GoogleTest's own names: it goes first.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "host/desktop/Display.h"
#include "host/desktop/Fullscreen.h"
#include "tests/host/PrivateDisplay.h"
#include "tests/host/RunProgram.h"
#include "tests/support/ScratchDir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace host {
namespace {

// The display's own libraries (D-Bus under SDL's video, the GL driver) keep allocations to the
// end of the process. Under the leak checker they are let be; every headless test still
// checks the game's and the engine's own memory.
#if defined(__SANITIZE_ADDRESS__)
struct DisplayLibrariesMayKeepTheirMemory {
    DisplayLibrariesMayKeepTheirMemory() { __lsan_disable(); }
    ~DisplayLibrariesMayKeepTheirMemory() { __lsan_enable(); }
};
const std::string kProgramLeakCheck = "ASAN_OPTIONS=detect_leaks=0 ";
#else
struct DisplayLibrariesMayKeepTheirMemory {};
const std::string kProgramLeakCheck;
#endif

struct Sizes {
    int sdlWidth = 0, sdlHeight = 0;    // what SDL says, and so what the picture is fitted into
    int realWidth = 0, realHeight = 0;  // what the X server says the window measures
};

class WindowOnDisplay : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine::Log::setLevel(engine::LogLevel::Off);
        display_ = std::make_unique<PrivateDisplay>(GetParam());
        if (!display_->ok()) GTEST_SKIP() << display_->why();
        setenv("DISPLAY", display_->name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        [[maybe_unused]] DisplayLibrariesMayKeepTheirMemory quiet;
        ASSERT_TRUE(openDisplay()) << SDL_GetError();
        window_ = SDL_CreateWindow("zephrak test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                   SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        settle([] { return false; }, 300);
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Handles SDL's events (as the frame loop does) until `done` or `ms` have passed.
    template <typename Done>
    void settle(Done done, int ms) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < until) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    Sizes sizes() {
        Sizes s;
        SDL_GetWindowSize(window_, &s.sdlWidth, &s.sdlHeight);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
            XWindowAttributes attributes;
            XSync(info.info.x11.display, False);
            if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
                s.realWidth = attributes.width;
                s.realHeight = attributes.height;
            }
        }
        return s;
    }
    bool measures(int width, int height) {
        Sizes s = sizes();
        return s.sdlWidth == width && s.sdlHeight == height && s.realWidth == width && s.realHeight == height;
    }

    std::unique_ptr<PrivateDisplay> display_;
    SDL_Window* window_ = nullptr;
};

// With no window manager SDL's own fullscreen only pretends: it reports the screen's size for
// a window that keeps its own. Whatever runs, SDL's size must be the window's real one.
TEST_P(WindowOnDisplay, FullscreenFillsTheScreenAndSdlSaysTheSizeTheWindowReallyHas) {
    Fullscreen fullscreen(window_);
    fullscreen.toggle();
    settle([&] { return measures(PrivateDisplay::kWidth, PrivateDisplay::kHeight); }, 3000);
    Sizes on = sizes();
    EXPECT_TRUE(fullscreen.isOn());
    EXPECT_EQ(on.realWidth, PrivateDisplay::kWidth);
    EXPECT_EQ(on.realHeight, PrivateDisplay::kHeight);
    EXPECT_EQ(on.sdlWidth, on.realWidth);
    EXPECT_EQ(on.sdlHeight, on.realHeight);

    fullscreen.toggle();
    settle([&] { return measures(450, 800); }, 3000);
    Sizes off = sizes();
    EXPECT_FALSE(fullscreen.isOn());
    EXPECT_EQ(off.realWidth, 450);
    EXPECT_EQ(off.realHeight, 800);
    EXPECT_EQ(off.sdlWidth, 450);
    EXPECT_EQ(off.sdlHeight, 800);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowOnDisplay, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("Openbox") : std::string("None");
                         });

// A windowed run on a machine with no sound card says so in one line of its own; alsa-lib's
// eight lines of complaints stay off the terminal, and so does Wayland's.
TEST(WindowedProgram, PrintsNoLibraryNoise) {
    PrivateDisplay display;
    if (!display.ok()) GTEST_SKIP() << display.why();
    engine::ScratchDir dir("window-run");
    Finished run = runProgram(
        dir.path(), "--frames 30 --data-dir data",
        "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kProgramLeakCheck + "DISPLAY=" + display.name());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("XDG_RUNTIME_DIR"), std::string::npos) << run.err;
    for (size_t start = 0; start < run.err.size();) {
        size_t end = run.err.find('\n', start);
        std::string line = run.err.substr(start, end - start);
        EXPECT_TRUE(line.starts_with("[zephrak ")) << line;
        start = end == std::string::npos ? run.err.size() : end + 1;
    }
}

}  // namespace
}  // namespace host
