#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawBatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

// Builds every draw call of a frame as the window would send it (the same batching, vertices
// and indices, clips and layers) and then counts it instead of rasterising it: what drawing
// costs the engine itself (visiting, transforms, vertices, batching), with the device's
// share taken out, for benchmarks and for tests of the drawing order.
//
//     auto counter = std::make_unique<CountingRenderer>(720, 1280);  // the director's frame size
//     counter->drawFrame(*scene, director.designToFrameTransform());
//     counter->stats().batches;   // draw calls; calls() says what each one held
class CountingRenderer : public Renderer {
public:
    // One draw call of the last frame.
    struct Call {
        uint64_t textureId;  // 0: vertex colours only; for a laid-down layer, 0 as well
        BlendMode blend;
        int vertices;
        int indices;
    };

    CountingRenderer(int width, int height);

    bool drawsAnything() const override { return true; }
    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const uint16_t> indices) override;
    void drawQuad(Texture* texture, BlendMode blend, const std::array<Vertex, 4>& corners) override;
    void pushClip(const Rect& rect, const AffineTransform& nodeToWorld) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(float opacity, BlendMode blend) override;

    int width() const { return width_; }
    int height() const { return height_; }
    // Off: one call per run of texture and blend in drawing order, nothing gathered across.
    void setReordering(bool reorder) { batcher_.setReordering(reorder); }
    // The calls of the frame in progress, or of the last one once it has ended.
    const std::vector<Call>& calls() const { return calls_; }

private:
    void flush();
    // Whether the texture can be read, as a device copy needs (null: vertex colours, fine).
    bool readable(Texture* texture, uint64_t id);
    // Inside a clip that leaves nothing to draw in (as the window's renderer finds).
    bool clippedAway() const {
        return !clips_.empty() &&
               (clips_.back().right <= clips_.back().left || clips_.back().bottom <= clips_.back().top);
    }

    int width_, height_;
    DrawBatcher batcher_;
    std::vector<Call> calls_;
    struct ClipBox {  // output pixels, rows from the top
        int left, top, right, bottom;
    };
    std::vector<ClipBox> clips_;
    int layers_ = 0;
    // Whether the texture drawn last can be read, looked up once per change of texture.
    uint64_t lastTextureId_ = 0;
    bool lastReadable_ = true;
};

}  // namespace engine
