#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/WeakRef.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// The drawing code the window and the offscreen surface share, over an SDL_Renderer:
// submissions are gathered into draw calls by texture and blend mode (DrawBatcher: a call
// takes in later submissions that nothing drawn in between overlaps) and each call is one
// SDL_RenderGeometryRaw; y is flipped from the scene's bottom-left origin to SDL's top-left
// one; clip rectangles nest; layers are render-target textures.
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
    void prepareTexture(Texture* texture) override;
    void setTextureFilter(TextureFilter filter) override;
    // Whether the texture has its device copy already.
    bool isUploaded(const Texture& texture) const;
    // The filter its device copy is sampled with; empty when it has none.
    std::optional<TextureFilter> deviceFilterOf(const Texture& texture) const;

    // The size drawn to, in pixels: the frame size the director should be given.
    int width() const { return width_; }
    int height() const { return height_; }

    // The SDL renderer underneath, for a host that must reach it (null when creation failed).
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Off: one call per run of texture and blend in drawing order, nothing gathered across.
    void setReordering(bool reorder) { batcher_.setReordering(reorder); }

    // On: once a texture read from a file has its device copy, its pixels in memory are let go
    // (Texture::releasePixels), so an image is held once rather than twice. A window turns it
    // on; the offscreen picture keeps them, as its tests and screenshots may read them.
    void setReleasingPixels(bool release) { releasePixels_ = release; }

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
    // Whether a submission of this texture draws (not clipped away, its device copy made);
    // lastDevice_ is then its device copy.
    bool drawable(Texture* texture, uint64_t id);
    // A submission with a textured triangle too large for SDL's software rasteriser, cut into
    // smaller ones (cutVertices_ and cutIndices_ then hold it); false when it needs no cut.
    bool cutForSoftwareRaster(const Texture& texture, std::span<const Vertex> vertices,
                              std::span<const uint16_t> indices);
    void flush();
    void applyClip();
    void dropDeadTextures();
    void destroyLayers();

    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;

    DrawBatcher batcher_;  // the calls being gathered
    // The device copy of the texture drawn last, looked up once per change of texture.
    uint64_t lastTextureId_ = 0;
    SDL_Texture* lastDevice_ = nullptr;

    bool softwareRaster_ = false;  // SDL's software renderer: large triangles are cut
    bool releasePixels_ = false;
    // Scratch space for the cutting, kept between frames.
    std::vector<SDL_Vertex> sdlVertices_, splitVertices_;
    std::vector<int> sdlIndices_, splitIndices_;
    std::vector<Vertex> cutVertices_;
    std::vector<uint16_t> cutIndices_;

    std::map<uint64_t, DeviceTexture> textures_;
    std::vector<Clip> clips_;
    std::vector<SDL_Texture*> layerPool_;   // render targets of the output size, reused
    std::vector<SDL_Texture*> layerStack_;  // the layers being drawn into, innermost last
};

}  // namespace engine
