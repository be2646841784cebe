#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/render/SdlGeometryRenderer.h"

struct SDL_Surface;

namespace engine {

// Draws into a picture in memory with SDL's software renderer: the window's drawing code
// with no display, for screenshots and for tests that check what a scene looks like.
//
//     auto target = std::make_unique<OffscreenRenderer>(720, 1280);  // the director's frame size
//     target->drawFrame(*scene, director.designToFrameTransform());
//     target->savePng("shot.png");
//
// Give the director a frame size equal to the renderer's size: y is flipped with its height.
class OffscreenRenderer : public SdlGeometryRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer() override;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when the surface could not be made (logged); such a renderer draws nothing.
    bool isReady() const { return drawsAnything(); }

    // What the last frame drew: RGBA8, rows top to bottom, width() * height() * 4 bytes.
    std::vector<uint8_t> readPixels() const;
    // One pixel at frame pixel coordinates as nodes see them (origin bottom-left);
    // (0, 0, 0, 0) outside the picture.
    Color4B pixelAt(int x, int y) const;
    bool savePng(const std::string& path, PngCompression compression = PngCompression::Small) const;

    // Finishes the frame's drawing on the surface before returning.
    void endFrame() override;

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
