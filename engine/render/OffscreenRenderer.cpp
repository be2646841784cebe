/*
 * Sets up SDL's software renderer on a 32-bit surface in memory, hands it to the base class for
 * drawing, and reads the finished picture back from that surface. The surface belongs to this
 * class and has to outlive the renderer that draws on it. When setup fails no renderer is
 * attached, and the other methods test for that before they touch the surface. Pixels can be read
 * once endFrame() has run.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/assets/Image.h"
#include "engine/core/Log.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        Log::error(format("offscreen renderer: bad size %dx%d", width, height));
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer) {
        Log::error(std::string("offscreen renderer: ") + SDL_GetError());
        return;
    }
    // Attached only after both SDL objects exist, so a failed setup leaves the surface size at 0 x
    // 0.
    attach(renderer, width, height);
    surfaceWidth_ = width;
    surfaceHeight_ = height;
}

// A 720x960 frame on a 720x1280 surface gets frameX_ 0 and frameY_ (1280 - 960) / 2 = 160, so bars
// of 160 rows lie above and below it.
void OffscreenRenderer::letterbox(int frameWidth, int frameHeight) {
    if (!sdlRenderer()) return;
    frameWidth = std::clamp(frameWidth, 1, surfaceWidth_);
    frameHeight = std::clamp(frameHeight, 1, surfaceHeight_);
    frameX_ = (surfaceWidth_ - frameWidth) / 2;
    frameY_ = (surfaceHeight_ - frameHeight) / 2;
    // Drawing, clipping and layers are all relative to the viewport; clearing is not, so the
    // bars stay black.
    SDL_Rect viewport{frameX_, frameY_, frameWidth, frameHeight};
    SDL_RenderSetViewport(sdlRenderer(), &viewport);
    setOutputSize(frameWidth, frameHeight);
}

OffscreenRenderer::~OffscreenRenderer() {
    // detach() also empties the base class's pointer, so the base destructor that runs next finds
    // nothing to destroy a second time.
    if (SDL_Renderer* renderer = detach()) SDL_DestroyRenderer(renderer);  // before the surface it draws on
    SDL_FreeSurface(surface_);
}

void OffscreenRenderer::endFrame() {
    SdlGeometryRenderer::endFrame();
    // SDL queues render commands; without this flush the surface could still lack the last draws
    // when its pixels are read.
    if (sdlRenderer()) SDL_RenderFlush(sdlRenderer());
}

// Straight from the surface the software renderer draws on (endFrame() has flushed it).
std::vector<uint8_t> OffscreenRenderer::readPixels() const {
    if (!sdlRenderer()) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(surfaceWidth_) * static_cast<size_t>(surfaceHeight_) * 4);
    SDL_LockSurface(surface_);
    int failed = SDL_ConvertPixels(surfaceWidth_, surfaceHeight_, surface_->format->format, surface_->pixels,
                                   surface_->pitch, SDL_PIXELFORMAT_RGBA32, pixels.data(), surfaceWidth_ * 4);
    SDL_UnlockSurface(surface_);
    if (failed) {
        Log::warn(std::string("offscreen renderer: cannot read pixels: ") + SDL_GetError());
        return {};
    }
    return pixels;
}

Color4B OffscreenRenderer::pixelAt(int x, int y) const {
    if (!sdlRenderer() || x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
    // Turns the y-up frame row into a surface row. With frameY_ 160 and a height of 960, y = 0
    // reads row 160 + 960 - 1 - 0 = 1119, the frame's lowest.
    const int sx = frameX_ + x, sy = frameY_ + height() - 1 - y;
    uint8_t rgba[4] = {};
    SDL_LockSurface(surface_);
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(sy) * surface_->pitch;
    int failed = SDL_ConvertPixels(1, 1, surface_->format->format, row + sx * 4, surface_->pitch,
                                   SDL_PIXELFORMAT_RGBA32, rgba, 4);
    SDL_UnlockSurface(surface_);
    if (failed) return {0, 0, 0, 0};
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool OffscreenRenderer::savePng(const std::string& path, PngCompression compression) const {
    std::vector<uint8_t> pixels = readPixels();
    // An empty vector is how readPixels() reports failure. The engine:: prefix is needed because
    // this member hides the free function of the same name.
    if (pixels.empty() || !engine::savePng(path, surfaceWidth_, surfaceHeight_, pixels.data(), compression)) {
        Log::warn("offscreen renderer: cannot save " + path);
        return false;
    }
    return true;
}

}  // namespace engine
