#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Node;
class Texture;

// Normal: source over destination by the source's alpha. Additive: the source's colour,
// weighted by its alpha, is added to what is there (glows, explosions, bullets' halos).
// Opaque: the source's colour replaces what is there, its alpha unused: for art with no
// transparent pixel it draws what Normal draws, without reading the destination (a backdrop's
// tiles). A sprite drawn below full opacity blends as Normal.
enum class BlendMode { Normal, Additive, Opaque };

// How a texture drawn larger or smaller than its pixels is sampled: Linear blends the nearest
// four (smooth), Nearest takes the closest one (crisp edges, and less work for a software
// rasteriser).
enum class TextureFilter { Linear, Nearest };

// One corner of a triangle as a node hands it over.
struct Vertex {
    Vec2 position;  // frame pixels, origin at the bottom-left (the director's root transform)
    Color4B color;  // straight alpha; multiplies the texture's colour
    Vec2 uv;        // 0..1 across the texture, v running down the image's rows
};

// What the last frame cost the renderer (counted from beginFrame to endFrame).
struct RenderStats {
    int batches = 0;      // draw calls sent to the device (see DrawBatcher for what shares one)
    int submissions = 0;  // drawTriangles/drawQuad calls made by nodes
    int triangles = 0;
    int vertices = 0;  // the vertices of the submissions that were drawn
};

// Where a frame is drawn. The director walks the scene graph once per frame; each node hands
// the renderer triangles already placed in frame pixels, and the renderer batches them:
// submissions with the same texture and blend mode become one draw call, consecutive ones
// always and others when nothing drawn between them overlaps (DrawBatcher), so the picture
// is exactly the scene graph's drawing order. Backends: a window (SdlRenderer), an offscreen
// surface for screenshots and tests (OffscreenRenderer), one that builds the draw calls and
// rasterises nothing (CountingRenderer), and one that draws nothing (NullRenderer).
//
// A new backend implements drawsAnything, beginFrame/endFrame, drawTriangles, the clip pair
// and the layer pair.
class Renderer {
public:
    virtual ~Renderer() = default;

    // False for the null renderer: the director then does not walk the tree at all.
    virtual bool drawsAnything() const = 0;
    // Starts a frame: the target is cleared to opaque black and the counters restart.
    virtual void beginFrame() = 0;
    // Sends what is still batched and shows the frame (a window presents it).
    virtual void endFrame() = 0;

    // Triangles over `vertices`, three indices each. A null texture fills them with the
    // vertex colours. A texture that cannot be loaded draws nothing.
    virtual void drawTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices) = 0;
    // Two triangles; corners in the order bottom-left, bottom-right, top-right, top-left.
    virtual void drawQuad(Texture* texture, BlendMode blend, const std::array<Vertex, 4>& corners);

    // Limits drawing to a rectangle given in node space (scroll and table views); clips nest,
    // each inside the one before. A rotated node clips to its rectangle's bounding box.
    virtual void pushClip(const Rect& rect, const AffineTransform& nodeToWorld) = 0;
    virtual void popClip() = 0;

    // Draws what follows into a layer of its own (opaque black to begin with) until
    // endLayer, which lays it over the frame at `opacity`: blended (Normal) or added
    // (Additive). A cross-fade draws the old scene into a layer laid at 1 - t and the new one
    // into a layer added at t, so each pixel is exactly old * (1 - t) + new * t.
    virtual void beginLayer() = 0;
    virtual void endLayer(float opacity, BlendMode blend) = 0;

    // One whole frame of a tree: beginFrame, the tree visited from `rootToFrame` (the
    // director's designToFrameTransform), endFrame. What a screenshot taker calls.
    void drawFrame(Node& root, const AffineTransform& rootToFrame);

    // Copies a texture to the device now rather than on its first draw: a screen about to
    // come can have its pictures ready while an earlier one waits, so that its first frame
    // does not stall. Nothing for a backend that keeps no copies.
    virtual void prepareTexture(Texture* texture) { (void)texture; }
    // How many textures were copied to the device since the renderer was made.
    int texturesUploaded() const { return texturesUploaded_; }

    // The sampling of every texture from now on, those already copied included. Linear to
    // begin with.
    virtual void setTextureFilter(TextureFilter filter) { textureFilter_ = filter; }
    virtual TextureFilter textureFilter() const { return textureFilter_; }

    // The counters of the frame in progress, or of the last one once it has ended.
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
    int texturesUploaded_ = 0;
    TextureFilter textureFilter_ = TextureFilter::Linear;
};

// A node colour and an opacity (0..1) as a vertex colour.
constexpr Color4B vertexColor(Color3B color, float opacity) {
    float a = opacity <= 0 ? 0.f : opacity >= 1 ? 255.f : opacity * 255.f + 0.5f;
    return {color.r, color.g, color.b, static_cast<uint8_t>(a)};
}

}  // namespace engine
