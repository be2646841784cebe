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
// Give the director a frame size equal to the renderer's size (width() x height()): y is
// flipped with its height.
//
// A surface of one shape can show a frame of another, as a window does: letterbox() draws the
// frame centred in the surface with black bars around it.
class OffscreenRenderer : public SdlGeometryRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer() override;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when the surface could not be made (logged); such a renderer draws nothing.
    bool isReady() const { return drawsAnything(); }

    // From now on the frame is `frameWidth` x `frameHeight` pixels (at most the surface's
    // size), drawn in the middle of the surface; width() and height() become the frame's.
    void letterbox(int frameWidth, int frameHeight);
    int surfaceWidth() const { return surfaceWidth_; }
    int surfaceHeight() const { return surfaceHeight_; }

    // What the last frame drew on the whole surface, bars included: RGBA8, rows top to
    // bottom, surfaceWidth() * surfaceHeight() * 4 bytes.
    std::vector<uint8_t> readPixels() const;
    // One pixel of the frame at frame pixel coordinates as nodes see them (origin
    // bottom-left); (0, 0, 0, 0) outside the frame.
    Color4B pixelAt(int x, int y) const;
    bool savePng(const std::string& path, PngCompression compression = PngCompression::Small) const;

    // Finishes the frame's drawing on the surface before returning.
    void endFrame() override;

private:
    SDL_Surface* surface_ = nullptr;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    int frameX_ = 0, frameY_ = 0;  // the frame's top-left corner on the surface
};

}  // namespace engine
