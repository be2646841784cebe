#pragma once
#include <memory>

#include "engine/render/SdlGeometryRenderer.h"

struct SDL_Window;

namespace engine {

// Draws into a window: hardware accelerated when the driver allows (with vsync when asked),
// SDL's software renderer otherwise. The host creates the window and keeps it alive for the
// renderer's life.
//
//     auto renderer = SdlRenderer::create(window, /*vsync=*/true);
//     renderer->setLetterbox(450, 800);          // the director's frame size, kept in aspect
//     director.setFrameSize({450, 800});
//     director.setRenderer(std::move(renderer));
//
// Without a letterbox the frame is the window's drawable size in pixels (re-read every
// frame, so a resized window is followed) and the host keeps the director's frame size equal
// to it. With one, the frame has the given size and SDL scales it into the window with black
// bars, and mouse events arrive in frame pixels.
class SdlRenderer : public SdlGeometryRenderer {
public:
    // Null (and a log line) when SDL cannot make a renderer for the window.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, bool vsync = true);
    ~SdlRenderer() override;

    // A fixed frame size scaled into the window keeping its aspect; 0 x 0 turns it off.
    void setLetterbox(int frameWidth, int frameHeight);
    bool isAccelerated() const { return accelerated_; }
    bool hasVsync() const { return vsync_; }

    void beginFrame() override;
    void endFrame() override;

private:
    SdlRenderer() = default;
    void followOutputSize();

    bool accelerated_ = false;
    bool vsync_ = false;
    int letterboxWidth_ = 0, letterboxHeight_ = 0;
};

}  // namespace engine
