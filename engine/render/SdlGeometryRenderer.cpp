/*
 * Turns submitted triangles into SDL geometry calls. A submission finds its texture's device copy
 * through drawable(), is cut or split to suit SDL's software rasteriser if that is in use, and
 * waits in the batcher until flush() sends the gathered calls. Clip, layer and filter changes
 * flush first, because SDL applies that state when a call is issued and not when the triangles
 * were gathered. Device copies are cached by texture id, and finished layers return to a pool for
 * reuse.
 */
#include "engine/render/SdlGeometryRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/SoftwareTriangles.h"

namespace engine {
namespace {

SDL_BlendMode sdlBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_ScaleMode sdlScaleMode(TextureFilter filter) {
    return filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// Premultiplied colours back to straight alpha, for a device that blends straight colours.
std::vector<uint8_t> unpremultiplied(const uint8_t* rgba, size_t pixels) {
    std::vector<uint8_t> out(rgba, rgba + pixels * 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        unsigned a = out[i + 3];
        for (size_t c = 0; c < 3; ++c)
            out[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (out[i + c] * 255u + a / 2) / a));
    }
    return out;
}

}  // namespace

SdlGeometryRenderer::~SdlGeometryRenderer() {
    if (SDL_Renderer* renderer = detach()) SDL_DestroyRenderer(renderer);
}

void SdlGeometryRenderer::attach(SDL_Renderer* renderer, int width, int height) {
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, this stays false and meshes go to the batcher uncut.
    softwareRaster_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Gives up the SDL renderer without destroying it; the caller then owns it, and a second call
// returns null. Device copies go first because SDL frees a renderer's textures along with it,
// which would leave the pointers here dangling.
SDL_Renderer* SdlGeometryRenderer::detach() {
    if (!renderer_) return nullptr;
    SDL_SetRenderTarget(renderer_, nullptr);
    destroyLayers();
    batcher_.take();
    for (auto& [id, entry] : textures_)
        if (entry.copy) SDL_DestroyTexture(entry.copy);
    textures_.clear();
    lastTextureId_ = 0;
    lastDevice_ = nullptr;
    return std::exchange(renderer_, nullptr);
}

void SdlGeometryRenderer::setOutputSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // endLayer() copies a whole layer over the whole target, so a pooled layer of the old size
    // would come out stretched.
    if (layerStack_.empty()) destroyLayers();  // the layers must match the output
}

// ---- frames ----

void SdlGeometryRenderer::beginFrame() {
    stats_ = {};
    // Triangles still gathered from before the frame are discarded, not drawn.
    batcher_.take();
    batcher_.setOutput(width_, height_, /*flipY=*/true);
    if (!renderer_) return;
    if (!layerStack_.empty()) {
        Log::warnOnce("render:layers", "renderer: a frame ended with layers still open");
        layerPool_.insert(layerPool_.end(), layerStack_.begin(), layerStack_.end());
        layerStack_.clear();
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    clips_.clear();
    applyClip();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlGeometryRenderer::endFrame() {
    flush();
    if (!clips_.empty()) {
        Log::warnOnce("render:clips", "renderer: a frame ended with clip rectangles still pushed");
        clips_.clear();
        applyClip();
    }
    // Comes after the flush because gathered calls hold raw device pointers, which must stay valid
    // until they are sent.
    dropDeadTextures();
}

// ---- triangles ----

SDL_Texture* SdlGeometryRenderer::deviceTexture(Texture* texture) {
    auto it = textures_.find(texture->getId());
    // A hit may hold a null copy: that texture failed before and is not tried again while its
    // entry remains.
    if (it != textures_.end()) return it->second.copy;
    DeviceTexture& entry = textures_[texture->getId()];
    entry.texture = texture;
    const uint8_t* pixels = texture->getPixels();
    if (!pixels) return nullptr;  // logged by the texture; remembered so it is not tried again
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    std::vector<uint8_t> straight;
    if (texture->hasPremultipliedAlpha()) {
        // The vector is declared outside this block because the surface below borrows the pixels
        // without copying them; they must last until SDL has made the texture.
        straight = unpremultiplied(pixels, static_cast<size_t>(w) * static_cast<size_t>(h));
        pixels = straight.data();
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    entry.copy = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (!entry.copy) {
        Log::warnOnce("render:upload:" + texture->getPath(),
                      format("renderer: cannot make a %dx%d device texture of %s: %s", w, h,
                             texture->getPath().c_str(), SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureScaleMode(entry.copy, sdlScaleMode(textureFilter_));
    ++texturesUploaded_;
    // Only after a successful copy, since the pixels are the source it was made from.
    if (releasePixels_) texture->releasePixels();
    return entry.copy;
}

void SdlGeometryRenderer::prepareTexture(Texture* texture) {
    if (renderer_ && texture) deviceTexture(texture);
}

void SdlGeometryRenderer::setTextureFilter(TextureFilter filter) {
    if (filter == textureFilter_) return;
    flush();  // what is gathered was meant to be drawn with the filter it was given under
    // Copies made later pick this value up in deviceTexture(); the loop below covers those that
    // already exist.
    textureFilter_ = filter;
    for (auto& [id, entry] : textures_)
        if (entry.copy) SDL_SetTextureScaleMode(entry.copy, sdlScaleMode(filter));
}

std::optional<TextureFilter> SdlGeometryRenderer::deviceFilterOf(const Texture& texture) const {
    auto it = textures_.find(texture.getId());
    SDL_ScaleMode mode{};
    if (it == textures_.end() || !it->second.copy || SDL_GetTextureScaleMode(it->second.copy, &mode) != 0)
        return std::nullopt;
    return mode == SDL_ScaleModeNearest ? TextureFilter::Nearest : TextureFilter::Linear;
}

bool SdlGeometryRenderer::isUploaded(const Texture& texture) const {
    auto it = textures_.find(texture.getId());
    return it != textures_.end() && it->second.copy;
}

// Decides whether a submission can show at all, and leaves its device texture in lastDevice_ for
// the caller to pass on, so it must run before the batcher is given anything. A run of submissions
// with one texture skips the map lookup. Id 0 stands for no texture. Under an empty clip nothing
// is looked up or uploaded.
bool SdlGeometryRenderer::drawable(Texture* texture, uint64_t id) {
    if (!renderer_ || (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0))) return false;
    if (id != lastTextureId_) {
        lastTextureId_ = id;
        lastDevice_ = texture ? deviceTexture(texture) : nullptr;
    }
    return !texture || lastDevice_;  // a texture that cannot be drawn drops its triangles
}

void SdlGeometryRenderer::drawTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                                        std::span<const uint16_t> indices) {
    ++stats_.submissions;
    uint64_t id = texture ? texture->getId() : 0;
    if (!drawable(texture, id)) return;
    if (softwareRaster_ && texture && cutForSoftwareRaster(*texture, vertices, indices)) {
        // The spans now point into member vectors that the next cut overwrites; the batcher stores
        // its own vertices, so they need to last only through add().
        vertices = cutVertices_;
        indices = cutIndices_;
    }
    size_t triangles = batcher_.add(texture, id, blend, lastDevice_, vertices, indices);
    // Whole triangles only: 7 indices make 2, and the leftover index raises no warning.
    if (triangles < indices.size() / 3)  // a bad mesh loses its triangles, never reads past its vertices
        Log::warnOnce("render:indices", "renderer: a triangle index beyond its vertices was dropped");
    stats_.triangles += static_cast<int>(triangles);
    stats_.vertices += triangles > 0 ? static_cast<int>(vertices.size()) : 0;
}

// Fills cutVertices_ and cutIndices_ and returns true when the mesh must be cut; false means the
// caller submits the mesh as given. Earlier contents of the scratch vectors are lost, but their
// memory is reused.
bool SdlGeometryRenderer::cutForSoftwareRaster(const Texture& texture, std::span<const Vertex> vertices,
                                               std::span<const uint16_t> indices) {
    // Our vertices are SDL's layout field by field; the cutting works on SDL's own.
    sdlVertices_.clear();
    for (const Vertex& v : vertices)
        sdlVertices_.push_back(
            {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
    sdlIndices_.clear();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size())
            return false;  // the batcher drops a bad mesh as it stands
        sdlIndices_.insert(sdlIndices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    int splits =
        softwareSplitsNeeded(sdlVertices_, sdlIndices_, texture.getPixelsWide(), texture.getPixelsHigh());
    if (splits == 0) return false;
    splitVertices_.clear();
    splitIndices_.clear();
    appendSplitTriangles(sdlVertices_, sdlIndices_, splits, splitVertices_, splitIndices_);
    // Indices are 16 bits wide: at the largest size let through, 65535 vertices, the highest index
    // is 65534, so the narrowing copy into cutIndices_ loses nothing.
    if (splitVertices_.size() > UINT16_MAX) return false;  // far beyond any sprite: drawn uncut
    cutVertices_.clear();
    for (const SDL_Vertex& v : splitVertices_)
        cutVertices_.push_back({{v.position.x, v.position.y},
                                Color4B{v.color.r, v.color.g, v.color.b, v.color.a},
                                {v.tex_coord.x, v.tex_coord.y}});
    cutIndices_.assign(splitIndices_.begin(), splitIndices_.end());
    return true;
}

void SdlGeometryRenderer::drawQuad(Texture* texture, BlendMode blend, const std::array<Vertex, 4>& corners) {
    if (softwareRaster_ && texture) {
        // SDL's software renderer (the offscreen pictures) takes two triangles that make a
        // rectangle for a stretched copy, and gets it wrong for some splits (SDL 2.26): an
        // upright frame split along the 0-2 diagonal comes out half from the wrong part of its
        // page once it is large and starts off the page's corner, while a frame turned on its
        // page needs exactly that split. So the split follows the frame: upright (the 0-1 edge
        // runs along the page's rows) along 1-3, turned along 0-2. The general path also cuts
        // a sprite too large for the rasteriser.
        static constexpr std::array<uint16_t, 6> kUprightIndices{0, 1, 3, 1, 2, 3};
        static constexpr std::array<uint16_t, 6> kTurnedIndices{0, 1, 2, 0, 2, 3};
        const bool upright = corners[0].uv.y == corners[1].uv.y;
        // drawTriangles() does the counting for this path, so returning here keeps the quad from
        // being counted twice.
        drawTriangles(texture, blend, corners, upright ? kUprightIndices : kTurnedIndices);
        return;
    }
    ++stats_.submissions;
    uint64_t id = texture ? texture->getId() : 0;
    if (!drawable(texture, id)) return;
    batcher_.addQuad(texture, id, blend, lastDevice_, corners);
    stats_.triangles += 2;
    stats_.vertices += 4;
}

// Sends the gathered calls in drawing order and empties the batcher. Without a renderer they are
// simply dropped. It must run before anything that changes the target, the clip or the sampling.
void SdlGeometryRenderer::flush() {
    if (!renderer_) {
        batcher_.take();
        return;
    }
    for (const DrawBatcher::Batch& batch : batcher_.build()) {
        auto* device = static_cast<SDL_Texture*>(batch.device);
        // Blend mode is state of the SDL texture, and one texture may appear in calls of different
        // modes, so it is set before each call. Geometry without a texture takes the renderer's
        // draw blend mode instead.
        if (device)
            SDL_SetTextureBlendMode(device, sdlBlend(batch.blend));
        else
            SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batch.blend));
        const Vertex* first = batch.vertices.data();
        // Our vertices are SDL's layout field by field: two floats, four bytes, two floats.
        if (SDL_RenderGeometryRaw(renderer_, device, &first->position.x, sizeof(Vertex),
                                  reinterpret_cast<const SDL_Color*>(&first->color), sizeof(Vertex),
                                  &first->uv.x, sizeof(Vertex), static_cast<int>(batch.vertices.size()),
                                  batch.indices.data(), static_cast<int>(batch.indices.size()),
                                  sizeof(int)) != 0)
            Log::warnOnce("render:geometry",
                          std::string("renderer: SDL_RenderGeometryRaw failed: ") + SDL_GetError());
        ++stats_.batches;
    }
    // Only after the loop: the spans being walked are valid until the batcher is next added to or
    // taken.
    batcher_.take();
}

void SdlGeometryRenderer::dropDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture) {
            ++it;
            continue;
        }
        if (it->second.copy) SDL_DestroyTexture(it->second.copy);
        it = textures_.erase(it);
    }
    // The one-entry cache may name a copy just destroyed; left alone, a later submission with that
    // id would draw with a dangling pointer.
    if (lastTextureId_ && !textures_.count(lastTextureId_)) {
        lastTextureId_ = 0;
        lastDevice_ = nullptr;
    }
}

// ---- clips ----

void SdlGeometryRenderer::pushClip(const Rect& rect, const AffineTransform& nodeToWorld) {
    // What is gathered so far belongs under the previous clip.
    flush();
    Rect world = nodeToWorld.apply(rect);
    int x0 = static_cast<int>(std::lround(world.minX())), x1 = static_cast<int>(std::lround(world.maxX()));
    // SDL counts rows from the top, so the upper edge comes from maxY: with a height of 720, y
    // from 100 to 300 becomes rows 420 to 620. Rounding edges and not sizes lets clips that share
    // an edge meet without a gap or overlap.
    int top = height_ - static_cast<int>(std::lround(world.maxY()));
    int bottom = height_ - static_cast<int>(std::lround(world.minY()));
    Clip outer = clips_.empty() ? Clip{0, 0, width_, height_} : clips_.back();
    int left = std::max(x0, outer.x), right = std::min(x1, outer.x + outer.w);
    int upper = std::max(top, outer.y), lower = std::min(bottom, outer.y + outer.h);
    // Clips that miss each other give a negative extent: x 0 to 100 against 150 to 200 leaves left
    // 150 and right 100. It is stored as 0, which drawable() takes as nothing to draw.
    clips_.push_back({left, upper, std::max(0, right - left), std::max(0, lower - upper)});
    applyClip();
}

void SdlGeometryRenderer::popClip() {
    if (clips_.empty()) {
        Log::warnOnce("render:popclip", "renderer: popClip without a pushClip");
        return;
    }
    // Drawn while the inner clip is still in force, as these triangles were submitted under it.
    flush();
    clips_.pop_back();
    applyClip();
}

void SdlGeometryRenderer::applyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Clip& c = clips_.back();
    SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// ---- layers ----

void SdlGeometryRenderer::beginLayer() {
    flush();
    if (!renderer_) return;
    SDL_Texture* layer = nullptr;
    if (!layerPool_.empty()) {
        layer = layerPool_.back();
        layerPool_.pop_back();
    } else {
        layer =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!layer)
            Log::warnOnce(
                "render:layer",
                std::string("renderer: no layer texture, drawing straight through: ") + SDL_GetError());
    }
    // A null layer is pushed as well, so the matching endLayer() pops its own entry and not an
    // outer layer's.
    layerStack_.push_back(layer);
    if (!layer) return;
    SDL_SetRenderTarget(renderer_, layer);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    applyClip();  // a new target starts unclipped
}

void SdlGeometryRenderer::endLayer(float opacity, BlendMode blend) {
    if (layerStack_.empty()) {
        Log::warnOnce("render:endlayer", "renderer: endLayer without a beginLayer");
        return;
    }
    // The last triangles must land in the layer, so this comes before the target changes.
    flush();
    SDL_Texture* layer = layerStack_.back();
    layerStack_.pop_back();
    if (!layer || !renderer_) return;
    SDL_SetRenderTarget(renderer_, layerStack_.empty() ? nullptr : layerStack_.back());
    applyClip();
    // The half rounds to nearest when the cast truncates: 0.5 gives 128, and 1 gives 255.5, which
    // becomes 255.
    float alpha = std::clamp(opacity, 0.f, 1.f) * 255.f + 0.5f;
    SDL_SetTextureBlendMode(layer, sdlBlend(blend));
    SDL_SetTextureAlphaMod(layer, static_cast<uint8_t>(alpha));
    SDL_RenderCopy(renderer_, layer, nullptr, nullptr);
    ++stats_.batches;
    // Its old picture does no harm, as beginLayer() clears a layer before drawing into it.
    layerPool_.push_back(layer);
}

void SdlGeometryRenderer::destroyLayers() {
    for (SDL_Texture* layer : layerPool_)
        SDL_DestroyTexture(layer);
    layerPool_.clear();
}

}  // namespace engine
