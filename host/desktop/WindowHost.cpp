#include "host/desktop/WindowHost.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "host/desktop/BannerStrip.h"
#include "host/desktop/CreateApplication.h"
#include "host/desktop/DesktopBridge.h"
#include "host/desktop/FrameTimeLog.h"
#include "host/desktop/Fullscreen.h"
#include "host/desktop/GameSession.h"
#include "host/desktop/PortraitPicture.h"
#include "host/desktop/WindowInput.h"

namespace host {
namespace {

double secondsNow() {
    static const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
}

// The window and its loop. The frame the game sees is the portrait picture that fits the
// window's drawable size at launch, and never changes; the renderer shows it letterboxed in
// whatever the window is or becomes.
class Window {
public:
    Window(const Options& options, InputScript script, std::optional<Replay> playback,
           std::shared_ptr<bool> reportFailed)
        : options_(options),
          replaying_(playback.has_value()),
          session_(std::make_unique<GameSession>(options, std::move(script), std::move(playback))),
          reportFailed_(std::move(reportFailed)) {}
    ~Window() {
        session_.reset();  // the game and its renderer go before the window they draw in
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    int run() {
        if (!open()) return 1;
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        auto renderer = engine::SdlRenderer::create(window_, true);
        if (!renderer) {
            std::fprintf(stderr, "zephrak: cannot draw in the window (%s); --headless runs without one\n",
                         SDL_GetError());
            return 1;
        }
        engine::Size window(static_cast<float>(width), static_cast<float>(height));
        engine::Size frame = portraitPicture(window);
        renderer->setLetterbox(static_cast<int>(frame.width), static_cast<int>(frame.height));
        if (options_.fullscreen) toggleFullscreen();
        auto drawn = std::make_unique<BannerStrip>(std::move(renderer), bannerOnShow);
        if (!session_->launch(
                window, std::move(drawn),
                createApplication(options_, session_->seed(), [failed = reportFailed_](bool written) {
                    if (!written) *failed = true;
                })))
            return 1;

        // Pads are heard from now on; those already plugged in arrive as added devices.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            engine::Log::error(std::string("no game controllers: ") + SDL_GetError());
        WindowInput input(frame, &session_->controls());
        FrameTimeLog frameTimes(options_.frameTimesFile);
        const double interval = 1.0 / 60.0;
        double next = secondsNow();
        for (;;) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (replaying_ && isPlayerInput(event)) continue;
                WindowInput::Request request = input.handle(event);
                // A replay leaves and comes back where the recording did, not with this window.
                if (replaying_ &&
                    (request == WindowInput::Request::Background || request == WindowInput::Request::Hidden ||
                     request == WindowInput::Request::Foreground))
                    request = WindowInput::Request::None;
                switch (request) {
                    case WindowInput::Request::Quit:
                        return finish();
                    case WindowInput::Request::Background:
                        session_->enterBackground();
                        break;
                    case WindowInput::Request::Hidden:
                        session_->enterBackground();
                        session_->setHidden(true);
                        break;
                    case WindowInput::Request::Exposed:
                        session_->setHidden(false);
                        session_->redraw();
                        break;
                    case WindowInput::Request::Foreground:
                        session_->enterForeground();
                        break;
                    case WindowInput::Request::ToggleFullscreen:
                        toggleFullscreen();
                        break;
                    case WindowInput::Request::None:
                        break;
                }
            }
            // One game frame every 1/60 s by the clock; vsync, when there is one, only keeps
            // the picture tear-free. After a stall the game carries on rather than racing.
            double now = secondsNow();
            if (now < next) {
                SDL_Delay(static_cast<Uint32>((next - now) * 1000));
                continue;
            }
            frameTimes.startFrame();
            const bool goesOn = session_->step();
            frameTimes.endFrame();
            if (!goesOn) return finish();
            next += interval;
            if (now - next > 0.25) next = now;
        }
    }

private:
    // SDL's video is already open (openDisplay()).
    bool open() {
        window_ =
            SDL_CreateWindow("Zephrak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                             options_.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            std::fprintf(stderr, "zephrak: cannot open a window (%s); --headless runs without one\n",
                         SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 90, 160);
        return true;
    }

    void toggleFullscreen() {
        if (!fullscreen_) fullscreen_ = std::make_unique<Fullscreen>(window_);
        fullscreen_->toggle();
    }

    int finish() {
        bool ok = session_->finish();
        if (!session_->replayProblem().empty())
            std::fprintf(stderr, "zephrak: --replay %s: %s\n", options_.replayFile.c_str(),
                         session_->replayProblem().c_str());
        return ok ? 0 : 1;
    }

    // What a replay shown in the window must not hear: it plays the recorded input only.
    static bool isPlayerInput(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                return true;
            default:
                return false;
        }
    }

    const Options& options_;
    bool replaying_ = false;
    std::unique_ptr<GameSession> session_;
    std::shared_ptr<bool> reportFailed_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Fullscreen> fullscreen_;
};

// Pictures come and go in blocks of megabytes: a page's pixels once the window holds its copy,
// a level's backdrop, the software GL driver's own copies. glibc serves such blocks from the
// heap once one of them has been freed (it raises its mapping threshold as it goes), and a
// freed block in the heap stays resident. A fixed threshold keeps every large block mapped on
// its own, so that freeing one gives its memory back.
void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

int runWindow(const Options& options, InputScript script, std::optional<Replay> playback) {
    returnLargeBlocksWhenFreed();
    // Heard until the game is gone: a battle left unfinished writes its report as it leaves.
    auto reportFailed = std::make_shared<bool>(false);
    int code = 0;
    {
        Window window(options, std::move(script), std::move(playback), reportFailed);
        code = window.run();
    }
    return *reportFailed ? 1 : code;
}

}  // namespace host
