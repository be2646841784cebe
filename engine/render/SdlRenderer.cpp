/*
 * Puts the shared geometry drawing onto a window. Creation makes the SDL renderer, falling back to
 * software, and hands it to the base class through attach(). After that each beginFrame() settles
 * the frame size before the base class starts, and each endFrame() presents once the base class
 * has finished.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        Log::info(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> result(new SdlRenderer());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Read back from the renderer instead of taken from the request: the software fallback is made
    // without the vsync flag, so asking for vsync does not mean having it.
    result->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    result->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    result->attach(renderer, w, h);
    result->setReleasingPixels(true);
    Log::info(format("window renderer: %s (%s%s), %dx%d", info.name,
                     result->accelerated_ ? "hardware" : "software", result->vsync_ ? ", vsync" : "", w, h));
    return result;
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::setLetterbox(int frameWidth, int frameHeight) {
    bool on = frameWidth > 0 && frameHeight > 0;
    letterboxWidth_ = on ? frameWidth : 0;
    letterboxHeight_ = on ? frameHeight : 0;
    SDL_RenderSetLogicalSize(sdlRenderer(), letterboxWidth_, letterboxHeight_);
    followOutputSize();
}

void SdlRenderer::followOutputSize() {
    int w = letterboxWidth_, h = letterboxHeight_;
    // setLetterbox() zeroes both sizes together, so a zero width alone means no letterbox. With
    // 450 x 800 set, the frame stays that size however the window is resized.
    if (w == 0) SDL_GetRendererOutputSize(sdlRenderer(), &w, &h);
    setOutputSize(w, h);
}

void SdlRenderer::beginFrame() {
    if (sdlRenderer()) followOutputSize();
    SdlGeometryRenderer::beginFrame();
}

void SdlRenderer::endFrame() {
    SdlGeometryRenderer::endFrame();
    if (sdlRenderer()) SDL_RenderPresent(sdlRenderer());
}

}  // namespace engine
