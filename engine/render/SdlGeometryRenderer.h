#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// The drawing code the window and the offscreen surface share, over an SDL_Renderer:
// submissions are gathered into one vertex batch per run of texture and blend mode and sent
// with one SDL_RenderGeometry call; y is flipped from the scene's bottom-left origin to SDL's
// top-left one; clip rectangles nest; layers are render-target textures.
//
// On SDL's software renderer a textured triangle too large for its rasteriser is cut into
// smaller ones first (SoftwareTriangles.h).
//
// Textures are copied to the device the first time they are drawn. Colours reach the device
// as straight alpha: a premultiplied texture is converted as it is copied (the software
// renderer has no premultiplied blend mode, and one path for every device keeps them alike).
class SdlGeometryRenderer : public Renderer {
public:
    ~SdlGeometryRenderer() override;

    bool drawsAnything() const override { return renderer_ != nullptr; }
    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const uint16_t> indices) override;
    void drawQuad(Texture* texture, BlendMode blend, const std::array<Vertex, 4>& corners) override;
    void pushClip(const Rect& rect, const AffineTransform& nodeToWorld) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(float opacity, BlendMode blend) override;

    // The size drawn to, in pixels: the frame size the director should be given.
    int width() const { return width_; }
    int height() const { return height_; }

    // The SDL renderer underneath, for a host that must reach it (null when creation failed).
    SDL_Renderer* sdlRenderer() const { return renderer_; }

protected:
    SdlGeometryRenderer() = default;
    // Takes over an SDL renderer that draws `width` x `height` pixels.
    void attach(SDL_Renderer* renderer, int width, int height);
    // Gives the renderer back to its owner: every device texture is destroyed first.
    SDL_Renderer* detach();
    void setOutputSize(int width, int height);

private:
    struct DeviceTexture {
        WeakRef<Texture> texture;     // reads null once the texture is gone: the copy is then dropped
        SDL_Texture* copy = nullptr;  // null when the texture could not be read
    };
    struct Clip {
        int x, y, w, h;  // SDL pixels, origin top-left
    };

    SDL_Texture* deviceTexture(Texture* texture);
    // The submission just added to the batch (from vertex `base` and index `firstIndex`),
    // cut into smaller triangles where SDL's software rasteriser would sample it wrongly.
    void cutForSoftwareRaster(const Texture& texture, int base, size_t firstIndex);
    void beginBatch(Texture* texture, BlendMode blend);
    void flush();
    void applyClip();
    void dropDeadTextures();
    void destroyLayers();

    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;

    // The batch being gathered.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    uint64_t batchTextureId_ = 0;  // 0: no texture
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    bool batchSkipped_ = false;  // the batch's texture cannot be drawn: its triangles are dropped

    bool softwareRaster_ = false;          // SDL's software renderer: large triangles are cut
    std::vector<SDL_Vertex> cutVertices_;  // scratch space for the cutting, kept between frames
    std::vector<int> cutIndices_;

    std::map<uint64_t, DeviceTexture> textures_;
    std::vector<Clip> clips_;
    std::vector<SDL_Texture*> layerPool_;   // render targets of the output size, reused
    std::vector<SDL_Texture*> layerStack_;  // the layers being drawn into, innermost last
};

}  // namespace engine
