/*
 * Gathers submitted triangles into as few draw calls as the drawing order allows. add() and
 * addQuad() work out which grid cells a submission touches, place() picks or opens a call for it,
 * and append() stages its vertices and indices. build() then gives each call one unbroken index
 * range, and take() empties everything for the next round. Two records steer the choice: a small
 * hash table with the latest call per texture and blend, and a grid with the latest call drawn
 * over each cell. setOutput() must come first for the grid to be used.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Texture 5 with blend 2 gives (20 | 2) + 1 = 23. Blend values must fit in two bits, or different
// pairs would share a key. The added 1 leaves 0 to mark a free slot in latest_.
uint64_t keyOf(uint64_t textureId, BlendMode blend) {
    return ((textureId << 2) | static_cast<uint64_t>(blend)) + 1;  // never 0
}

}  // namespace

void DrawBatcher::setOutput(int width, int height, bool flipY) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    flip_ = flipY;
    flipHeight_ = static_cast<float>(height_);
    // The extra column and row take coordinates clamped to exactly the width or height, which
    // would otherwise fall outside the grid.
    int columns = (width_ >> kCellShift) + 1, rows = (height_ >> kCellShift) + 1;
    if (columns != columns_ || rows != rows_) {
        columns_ = columns;
        rows_ = rows;
        // This drops the marks of calls already placed, so the output should change while nothing
        // is staged; later submissions could otherwise slip under what was drawn before.
        lastDrawn_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    }
}

size_t DrawBatcher::latestWith(uint64_t textureId, BlendMode blend) const {
    uint64_t key = keyOf(textureId, blend);
    // Masking wraps the probe round the table, which works only while its size is a power of two.
    size_t mask = latest_.size() - 1;
    for (size_t probe = 0, slot = (key * 0x9e3779b97f4a7c15ull) >> 56; probe < latest_.size(); ++probe) {
        const Latest& entry = latest_[(slot + probe) & mask];
        if (entry.key == key) return entry.batch;
        // Slots are never freed one by one, only all together in take(), so a free slot proves the
        // key is not further on.
        if (entry.key == 0) return kNoBatch;
    }
    return kNoBatch;
}

void DrawBatcher::remember(uint64_t textureId, BlendMode blend, size_t batch) {
    uint64_t key = keyOf(textureId, blend);
    size_t mask = latest_.size() - 1;
    for (size_t probe = 0, slot = (key * 0x9e3779b97f4a7c15ull) >> 56; probe < latest_.size(); ++probe) {
        size_t at = (slot + probe) & mask;
        Latest& entry = latest_[at];
        if (entry.key == 0) {
            // The slot is noted so that take() can clear just the ones in use. A key already there
            // gets the newer call instead, which keeps latestWith() at the latest one.
            entry.key = key;
            latestUsed_.push_back(at);
        }
        if (entry.key == key) {
            entry.batch = batch;
            return;
        }
    }
    // A frame with more than 256 textures between takes: later calls of this one simply do
    // not look back.
}

DrawBatcher::Batch& DrawBatcher::open(Texture* texture, uint64_t textureId, BlendMode blend, void* device) {
    // Batch objects stay from earlier rounds and are used again, so the fields are reset below.
    // Growing batches_ can move them, which is why place() hands on an index and not a reference.
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& batch = batches_[used_++];
    batch.texture = texture;
    batch.textureId = textureId;
    batch.blend = blend;
    batch.device = device;
    batch.vertices = {};
    batch.indices = {};
    batch.firstIndex = stagedIndices_.size();
    batch.indexCount = 0;
    batch.firstVertex = batch.vertexEnd = stagedVertices_.size();
    batch.contiguous = true;
    return batch;
}

DrawBatcher::Cells DrawBatcher::cellsUnder(float minX, float maxX, float minY, float maxY,
                                           bool finite) const {
    // With a height of 100, rows 10 to 30 become 70 to 90; the smallest y turns into the largest,
    // so the two swap roles.
    if (flip_) {
        float top = flipHeight_ - maxY;
        maxY = flipHeight_ - minY;
        minY = top;
    }
    // One pixel wider all round: what a rasteriser touches lies inside. Anything beyond the
    // output is clamped to its edges; a NaN corner spreads over the whole grid.
    if (!finite) return {0, columns_ - 1, 0, rows_ - 1};
    // Clamping before the cast keeps huge values within int. A shape wholly outside lands in the
    // edge cells and is still marked there.
    auto limitX = static_cast<float>(width_), limitY = static_cast<float>(height_);
    return {static_cast<int>(std::clamp(minX - 1, 0.f, limitX)) >> kCellShift,
            static_cast<int>(std::clamp(maxX + 1, 0.f, limitX)) >> kCellShift,
            static_cast<int>(std::clamp(minY - 1, 0.f, limitY)) >> kCellShift,
            static_cast<int>(std::clamp(maxY + 1, 0.f, limitY)) >> kCellShift};
}

DrawBatcher::Cells DrawBatcher::cellsUnder(std::span<const Vertex> vertices) const {
    // Needs at least one vertex. add() sees to that, since an index it accepts lies below the
    // vertex count.
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    // std::min and std::max as called here pass over a NaN, so the bounds alone would not show it;
    // a sum keeps it.
    float sum = 0;  // NaN when any corner is
    for (const Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
        sum += v.position.x + v.position.y;
    }
    return cellsUnder(minX, maxX, minY, maxY, !std::isnan(sum));
}

DrawBatcher::Cells DrawBatcher::cellsUnder(const std::array<Vertex, 4>& q) const {
    float x0 = q[0].position.x, x1 = q[1].position.x, x2 = q[2].position.x, x3 = q[3].position.x;
    float y0 = q[0].position.y, y1 = q[1].position.y, y2 = q[2].position.y, y3 = q[3].position.y;
    float minX = std::min(std::min(x0, x1), std::min(x2, x3)),
          maxX = std::max(std::max(x0, x1), std::max(x2, x3));
    float minY = std::min(std::min(y0, y1), std::min(y2, y3)),
          maxY = std::max(std::max(y0, y1), std::max(y2, y3));
    return cellsUnder(minX, maxX, minY, maxY, !std::isnan(x0 + x1 + x2 + x3 + y0 + y1 + y2 + y3));
}

bool DrawBatcher::needsCells(uint64_t textureId, BlendMode blend) const {
    // False skips the cost of the bounds. Nothing can be looked back to when reordering is off, no
    // grid is set or no call is open.
    if (!reorder_ || columns_ == 0 || used_ == 0) return false;
    // With more calls open, even a submission that joins the last one needs its cells, as later
    // submissions must see that it was drawn there.
    const Batch& last = batches_[used_ - 1];
    // The marks of the first call never keep anything apart: nothing comes before it.
    return !(last.textureId == textureId && last.blend == blend && used_ == 1);
}

size_t DrawBatcher::place(Texture* texture, uint64_t textureId, BlendMode blend, void* device, Cells cells) {
    // The last call when it matches; else the latest of this texture and blend when nothing
    // drawn since lies under the submission; else a new one.
    size_t target = kNoBatch;
    // A range with c0 above c1 stands for no cells: then only the last call can be joined, and no
    // marks are set.
    bool gridded = cells.c0 <= cells.c1;
    if (used_ > 0 && batches_[used_ - 1].textureId == textureId && batches_[used_ - 1].blend == blend) {
        target = used_ - 1;
    } else if (gridded) {
        size_t candidate = latestWith(textureId, blend);
        if (candidate != kNoBatch) {
            uint32_t latestUnder = 0;
            for (int r = cells.r0; r <= cells.r1; ++r) {
                const uint32_t* row = lastDrawn_.data() + static_cast<size_t>(r * columns_);
                for (int c = cells.c0; c <= cells.c1; ++c)
                    latestUnder = std::max(latestUnder, row[c]);
            }
            // Marks are call index plus 1, and 0 means nothing drawn. With A as call 0 and B as
            // call 1, another A clear of B finds at most 1 and joins call 0; over B it finds 2 > 1
            // and opens call 2. Equality is fine, because a call keeps its own submissions in
            // order.
            if (latestUnder <= candidate + 1) target = candidate;
        }
    }
    if (target == kNoBatch) {
        open(texture, textureId, blend, device);
        target = used_ - 1;
        remember(textureId, blend, target);
    }
    if (gridded) {
        auto mark = static_cast<uint32_t>(target + 1);  // every cell under it was at most this
        for (int r = cells.r0; r <= cells.r1; ++r) {
            uint32_t* row = lastDrawn_.data() + static_cast<size_t>(r * columns_);
            for (int c = cells.c0; c <= cells.c1; ++c)
                row[c] = mark;
        }
    }
    return target;
}

void DrawBatcher::append(size_t target, std::span<const Vertex> vertices, std::span<const uint16_t> indices) {
    Batch& batch = batches_[target];
    // Taken before the indices are staged, as it is both the test for a gap and the start of the
    // new run.
    size_t firstIndex = stagedIndices_.size();
    if (batch.contiguous && batch.firstIndex + batch.indexCount != firstIndex) {
        // Something else came in between: from now on the call is a list of runs.
        batch.contiguous = false;
        runs_.push_back({static_cast<uint32_t>(target), static_cast<uint32_t>(batch.firstIndex),
                         static_cast<uint32_t>(batch.indexCount)});
    }
    // If the call began at vertex 10 and 18 are staged, the base is 8 and index 2 becomes 10.
    // Staged indices are int because a call can outgrow 16 bits.
    auto base = static_cast<int>(stagedVertices_.size() - batch.firstVertex);  // from the call's first vertex
    Vertex* out = stagedVertices_.extend(vertices.size());
    for (const Vertex& v : vertices)
        *out++ = {{v.position.x, flip_ ? flipHeight_ - v.position.y : v.position.y}, v.color, v.uv};
    int* index = stagedIndices_.extend(indices.size());
    for (uint16_t i : indices)
        *index++ = base + i;
    // Submissions A, B, A, A of 6 indices each: the third finds 0 + 6 != 12, so A gets the runs
    // (0, 6) and (12, 6); the fourth starts at 18, where the last run ends, and extends it to 12.
    if (batch.contiguous) {
        batch.indexCount += indices.size();
    } else if (!runs_.empty() && runs_.back().batch == target &&
               runs_.back().firstIndex + runs_.back().indexCount == firstIndex) {
        runs_.back().indexCount += static_cast<uint32_t>(indices.size());
    } else {
        runs_.push_back({static_cast<uint32_t>(target), static_cast<uint32_t>(firstIndex),
                         static_cast<uint32_t>(indices.size())});
    }
    batch.vertexEnd = stagedVertices_.size();
}

size_t DrawBatcher::add(Texture* texture, uint64_t textureId, BlendMode blend, void* device,
                        std::span<const Vertex> vertices, std::span<const uint16_t> indices) {
    // Whole triangles only, and none past the first index beyond the vertices.
    size_t whole = indices.size() / 3 * 3;
    for (size_t i = 0; i < whole; ++i)
        if (indices[i] >= vertices.size()) {
            // With 4 vertices, the indices 0 1 2 0 2 9 fail at i = 5, which leaves 5 / 3 * 3 = 3,
            // one triangle.
            whole = i / 3 * 3;
            break;
        }
    indices = indices.first(whole);
    // Leaving here keeps place() from opening a call with nothing in it.
    if (indices.empty()) return 0;
    // The cells come before place(), because needsCells() asks about the calls as they stood
    // before this submission.
    Cells cells = needsCells(textureId, blend) ? cellsUnder(vertices) : Cells{};
    append(place(texture, textureId, blend, device, cells), vertices, indices);
    return indices.size() / 3;
}

void DrawBatcher::addQuad(Texture* texture, uint64_t textureId, BlendMode blend, void* device,
                          const std::array<Vertex, 4>& corners) {
    // The corners go round the quad, so the two triangles share the diagonal from 0 to 2.
    static constexpr std::array<uint16_t, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
    Cells cells = needsCells(textureId, blend) ? cellsUnder(corners) : Cells{};
    append(place(texture, textureId, blend, device, cells), corners, kQuadIndices);
}

std::span<const DrawBatcher::Batch> DrawBatcher::build() {
    // The calls made of several runs get their place in the gathered indices: first their
    // sizes, then where each begins.
    for (size_t b = 0; b < used_; ++b)
        if (!batches_[b].contiguous) batches_[b].indexCount = 0;
    for (const Run& run : runs_)
        batches_[run.batch].indexCount += run.indexCount;
    size_t gathered = 0;
    for (size_t b = 0; b < used_; ++b)
        if (!batches_[b].contiguous) {
            // firstIndex stays at the start of the call's range, while `gathered` moves on as the
            // place to copy the next run to. Calls of 18 and 12 indices begin at 0 and 18.
            batches_[b].firstIndex = batches_[b].gathered = gathered;
            gathered += batches_[b].indexCount;
        }
    gatheredIndices_.resize(gathered);
    // In arrival order, so each call keeps the order of its submissions.
    for (const Run& run : runs_) {
        Batch& batch = batches_[run.batch];
        std::copy_n(stagedIndices_.data() + run.firstIndex, run.indexCount,
                    gatheredIndices_.data() + batch.gathered);
        batch.gathered += run.indexCount;
    }
    // The views are set last, once gatheredIndices_ has its final size. They point into the
    // batcher's own buffers, so they must be used before the next add() or take().
    for (size_t b = 0; b < used_; ++b) {
        Batch& batch = batches_[b];
        const int* indices = batch.contiguous ? stagedIndices_.data() : gatheredIndices_.data();
        batch.indices = {indices + batch.firstIndex, batch.indexCount};
        // For a call made of several runs this range also spans vertices of the calls in between;
        // its indices simply do not refer to them.
        batch.vertices = {stagedVertices_.data() + batch.firstVertex, batch.vertexEnd - batch.firstVertex};
    }
    return {batches_.data(), used_};
}

void DrawBatcher::take() {
    used_ = 0;
    stagedVertices_.clear();
    stagedIndices_.clear();
    runs_.clear();
    // Call numbers start again at 0, so a leftover table entry or grid mark would refer to the
    // wrong call. Both must be cleared together with used_.
    for (size_t slot : latestUsed_)
        latest_[slot] = {};
    latestUsed_.clear();
    std::fill(lastDrawn_.begin(), lastDrawn_.end(), 0);
}

}  // namespace engine
