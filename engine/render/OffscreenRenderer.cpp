#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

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
    attach(renderer, width, height);
}

OffscreenRenderer::~OffscreenRenderer() {
    if (SDL_Renderer* renderer = detach()) SDL_DestroyRenderer(renderer);  // before the surface it draws on
    SDL_FreeSurface(surface_);
}

void OffscreenRenderer::endFrame() {
    SdlGeometryRenderer::endFrame();
    if (sdlRenderer()) SDL_RenderFlush(sdlRenderer());
}

std::vector<uint8_t> OffscreenRenderer::readPixels() const {
    if (!sdlRenderer()) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width()) * static_cast<size_t>(height()) * 4);
    SDL_Rect all{0, 0, width(), height()};
    if (SDL_RenderReadPixels(sdlRenderer(), &all, SDL_PIXELFORMAT_RGBA32, pixels.data(), width() * 4) != 0) {
        Log::warn(std::string("offscreen renderer: cannot read pixels: ") + SDL_GetError());
        return {};
    }
    return pixels;
}

Color4B OffscreenRenderer::pixelAt(int x, int y) const {
    if (!sdlRenderer() || x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
    uint8_t rgba[4] = {};
    SDL_Rect one{x, height() - 1 - y, 1, 1};
    if (SDL_RenderReadPixels(sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return {0, 0, 0, 0};
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool OffscreenRenderer::savePng(const std::string& path, PngCompression compression) const {
    std::vector<uint8_t> pixels = readPixels();
    if (pixels.empty() || !engine::savePng(path, width(), height(), pixels.data(), compression)) {
        Log::warn("offscreen renderer: cannot save " + path);
        return false;
    }
    return true;
}

}  // namespace engine
