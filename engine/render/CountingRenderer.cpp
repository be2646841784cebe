/*
 * Turns a frame's submissions into a list of draw calls and running totals. A draw is counted on
 * arrival, dropped when the clip is empty or its texture has no pixels, and otherwise staged in
 * the batcher; flush() then records what the batcher made of it. Clips and layers flush before
 * they change anything, since a batch must not reach across them. Totals are complete only after
 * endFrame(), which flushes the rest.
 */
#include "engine/render/CountingRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture.h"
#include "engine/core/Log.h"

namespace engine {

CountingRenderer::CountingRenderer(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

void CountingRenderer::beginFrame() {
    stats_ = {};
    calls_.clear();
    // Pending draws go before the output is set, because setOutput() keeps them.
    batcher_.take();
    batcher_.setOutput(width_, height_, /*flipY=*/true);  // rows from the top, as a window counts them
    if (!clips_.empty() || layers_ != 0)
        Log::warnOnce("render:counting-open", "counting renderer: a frame ended with clips or layers open");
    clips_.clear();
    layers_ = 0;
}

void CountingRenderer::endFrame() {
    flush();
}

void CountingRenderer::drawTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                                     std::span<const uint16_t> indices) {
    // Counted before the early return, so submissions include draws that are then dropped.
    ++stats_.submissions;
    uint64_t id = texture ? texture->getId() : 0;
    if (clippedAway() || !readable(texture, id)) return;
    size_t triangles = batcher_.add(texture, id, blend, nullptr, vertices, indices);
    stats_.triangles += static_cast<int>(triangles);
    stats_.vertices += triangles > 0 ? static_cast<int>(vertices.size()) : 0;
}

bool CountingRenderer::readable(Texture* texture, uint64_t id) {
    if (id != lastTextureId_) {
        // Null has id 0, which matches the initial cache of 0 and true, so colour-only draws pass
        // without a lookup.
        lastTextureId_ = id;
        lastReadable_ = !texture || texture->getPixels() != nullptr;  // as a device copy needs
    }
    return lastReadable_;
}

void CountingRenderer::drawQuad(Texture* texture, BlendMode blend, const std::array<Vertex, 4>& corners) {
    ++stats_.submissions;
    uint64_t id = texture ? texture->getId() : 0;
    if (clippedAway() || !readable(texture, id)) return;
    batcher_.addQuad(texture, id, blend, nullptr, corners);
    stats_.triangles += 2;
    stats_.vertices += 4;
}

void CountingRenderer::flush() {
    for (const DrawBatcher::Batch& batch : batcher_.build()) {
        // A call's vertex span also covers those of calls staged in between, so these counts can
        // add up to more than stats_.vertices.
        calls_.push_back({batch.textureId, batch.blend, static_cast<int>(batch.vertices.size()),
                          static_cast<int>(batch.indices.size())});
        ++stats_.batches;
    }
    batcher_.take();
}

// The same rounding and nesting as the window's clip rectangles, so the same draws are dropped.
void CountingRenderer::pushClip(const Rect& rect, const AffineTransform& nodeToWorld) {
    flush();
    Rect world = nodeToWorld.apply(rect);
    int left = static_cast<int>(std::lround(world.minX())),
        right = static_cast<int>(std::lround(world.maxX()));
    // Rows count from the top, so the upper edge comes from maxY: with height 1280 and maxY 1000,
    // top is 280.
    int top = height_ - static_cast<int>(std::lround(world.maxY()));
    int bottom = height_ - static_cast<int>(std::lround(world.minY()));
    ClipBox outer = clips_.empty() ? ClipBox{0, 0, width_, height_} : clips_.back();
    // A clip outside its parent gives right <= left or bottom <= top. Deeper clips only raise left
    // and top and lower right and bottom, so they stay empty too.
    ClipBox box{std::max(left, outer.left), std::max(top, outer.top), std::min(right, outer.right),
                std::min(bottom, outer.bottom)};
    clips_.push_back(box);
}

void CountingRenderer::popClip() {
    if (clips_.empty()) {
        Log::warnOnce("render:popclip", "renderer: popClip without a pushClip");
        return;
    }
    flush();
    clips_.pop_back();
}

void CountingRenderer::beginLayer() {
    flush();
    ++layers_;
}

void CountingRenderer::endLayer(float, BlendMode blend) {
    if (layers_ == 0) {
        Log::warnOnce("render:endlayer", "renderer: endLayer without a beginLayer");
        return;
    }
    // The layer's own draws must be listed before the call that lays it down.
    flush();
    --layers_;
    calls_.push_back({0, blend, 4, 6});  // the layer laid over what is below: one call
    ++stats_.batches;
}

}  // namespace engine
