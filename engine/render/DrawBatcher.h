#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Gathers a frame's submissions into draw calls without changing what ends up on screen.
// Submissions of one texture and blend mode share a call; a submission may also join an
// earlier call of its texture and blend, skipping the calls in between, when nothing those
// calls draw overlaps it: pixels that no other draw touches come out the same in any order.
// So bullets of one page at the same z are one call even with other pages drawn between
// them, while a sprite laid over another page's sprite still waits for it.
//
// Overlap is judged on a grid of cells over the output: each cell remembers the latest call
// that drew in it, and a submission joins an earlier call only when every cell under its
// bounding box (one pixel wider all round) was last drawn by that call or an earlier one.
// The cells are coarse, so the test is cautious: it may keep two calls apart that could have
// merged, never the other way round.
//
// Vertices are stored as the output wants them (y flipped, y' = flipHeight - y, when the
// output counts rows from the top), written once, in arrival order, into one array that the
// calls share: a call is its own list of indices into its stretch of it. A call whose submissions
// came one after another is a run of the staged indices as it stands; only calls that took in
// submissions from further on have their indices copied together. Everything is kept between
// frames, so a steady scene allocates nothing.
class DrawBatcher {
public:
    struct Batch {
        Texture* texture = nullptr;  // null: vertex colours only
        uint64_t textureId = 0;
        BlendMode blend = BlendMode::Normal;
        void* device = nullptr;  // the output's own handle for the texture
        // Filled in by build(): the staged vertices from the call's first to its last (those of
        // calls that came in between among them) and the call's own indices into them.
        std::span<const Vertex> vertices;
        std::span<const int> indices;

    private:
        friend class DrawBatcher;
        size_t firstIndex = 0, indexCount = 0;  // its run of the staged indices, while contiguous
        size_t firstVertex = 0, vertexEnd = 0;  // the staged vertices from its first to its last
        bool contiguous = true;                 // every submission followed the one before it
        size_t gathered = 0;                    // build()'s cursor in the gathered indices
    };

    // Off: a submission joins only the call just before it (one call per run of texture and
    // blend in submission order), for looking at the drawing order itself.
    void setReordering(bool reorder) { reorder_ = reorder; }
    bool isReordering() const { return reorder_; }

    // The output the next submissions are drawn to. Clears nothing that is pending.
    void setOutput(int width, int height, bool flipY);

    // Adds triangles over `vertices`, three indices each, and returns how many it took: a
    // triangle with an index beyond the vertices is dropped with all that follow it.
    size_t add(Texture* texture, uint64_t textureId, BlendMode blend, void* device,
               std::span<const Vertex> vertices, std::span<const uint16_t> indices);
    // Two triangles; corners in the order bottom-left, bottom-right, top-right, top-left.
    void addQuad(Texture* texture, uint64_t textureId, BlendMode blend, void* device,
                 const std::array<Vertex, 4>& corners);

    bool empty() const { return used_ == 0; }
    // The calls gathered since the last take, in drawing order, with their vertices and
    // indices laid out; valid until the next add or take. take() then starts afresh (call both
    // before anything that must not be drawn across: a clip, a layer, the frame's end).
    std::span<const Batch> build();
    void take();

private:
    static constexpr int kCellShift = 5;  // cells of 32 x 32 pixels
    static constexpr size_t kNoBatch = SIZE_MAX;

    Batch& open(Texture* texture, uint64_t textureId, BlendMode blend, void* device);
    // The grid cells under a submission, inclusive; none (c0 > c1) when the grid is not needed.
    struct Cells {
        int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    };
    bool needsCells(uint64_t textureId, BlendMode blend) const;
    Cells cellsUnder(std::span<const Vertex> vertices) const;
    Cells cellsUnder(const std::array<Vertex, 4>& corners) const;
    Cells cellsUnder(float minX, float maxX, float minY, float maxY, bool finite) const;
    // The call a submission over `cells` goes into (opened when needed), its cells marked.
    size_t place(Texture* texture, uint64_t textureId, BlendMode blend, void* device, Cells cells);
    void append(size_t batch, std::span<const Vertex> vertices, std::span<const uint16_t> indices);
    size_t latestWith(uint64_t textureId, BlendMode blend) const;
    void remember(uint64_t textureId, BlendMode blend, size_t batch);

    bool reorder_ = true;
    int width_ = 0, height_ = 0;
    float flipHeight_ = 0;
    bool flip_ = false;
    int columns_ = 0, rows_ = 0;

    std::vector<Batch> batches_;  // the first used_ are this frame's; the rest keep their room
    size_t used_ = 0;
    // Every submission since the last take, in arrival order: vertices as the output wants
    // them, indices into stagedVertices_.
    // A list that keeps its elements when cleared and grows only past its largest size, so
    // appending is one size check per submission rather than one per element.
    template <typename T>
    struct Staged {
        std::vector<T> items;
        size_t used = 0;
        T* extend(size_t count) {
            if (used + count > items.size()) items.resize(std::max(items.size() * 2, used + count));
            T* at = items.data() + used;
            used += count;
            return at;
        }
        size_t size() const { return used; }
        const T* data() const { return items.data(); }
        void clear() { used = 0; }
    };
    Staged<Vertex> stagedVertices_;
    Staged<int> stagedIndices_;
    // The runs of staged indices of the calls that are not one run, in arrival order.
    struct Run {
        uint32_t batch, firstIndex, indexCount;
    };
    std::vector<Run> runs_;
    std::vector<int> gatheredIndices_;  // those calls' indices, laid out by build()
    // For each cell, 1 + the latest call that drew there (0: none since the last take).
    std::vector<uint32_t> lastDrawn_;
    // The latest call of each texture and blend: a small open-addressed table, cleared by take.
    struct Latest {
        uint64_t key = 0;  // 0: free
        size_t batch = 0;
    };
    std::vector<Latest> latest_ = std::vector<Latest>(256);
    std::vector<size_t> latestUsed_;  // slots to clear
};

}  // namespace engine
