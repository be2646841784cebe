#include "engine/render/SoftwareTriangles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Doubled area in pixels times texel coordinate: the rasteriser's limit is 2^29 (measured on
// SDL 2.26: its half-pixel units make the area four times larger, and 2^31 is where its
// arithmetic wraps). Half of it leaves room for the rounding of the vertices.
constexpr double kLimit = double(1 << 28);
// 4^8 pieces a triangle: far beyond any frame the engine draws (8192 pixels a side).
constexpr int kMostSplits = 8;

double doubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    double abx = b.position.x - a.position.x, aby = b.position.y - a.position.y;
    double acx = c.position.x - a.position.x, acy = c.position.y - a.position.y;
    return std::abs(abx * acy - acx * aby);
}

double largestTexel(const SDL_Vertex& v, int pageWidth, int pageHeight) {
    return std::max(std::abs(double(v.tex_coord.x) * pageWidth),
                    std::abs(double(v.tex_coord.y) * pageHeight)) +
           1;
}

// The same point whichever way round the edge is walked: sums and averages commute.
SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto half = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((unsigned(p) + unsigned(q) + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {half(a.color.r, b.color.r), half(a.color.g, b.color.g), half(a.color.b, b.color.b),
             half(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

void appendCut(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int splits,
               std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    if (splits == 0) {
        int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {first, first + 1, first + 2});
        return;
    }
    SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    appendCut(a, ab, ca, splits - 1, vertices, indices);
    appendCut(ab, b, bc, splits - 1, vertices, indices);
    appendCut(ca, bc, c, splits - 1, vertices, indices);
    appendCut(ab, bc, ca, splits - 1, vertices, indices);
}

}  // namespace

int softwareSplitsNeeded(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int pageWidth,
                         int pageHeight) {
    double worst = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_Vertex& a = vertices[indices[i]];
        const SDL_Vertex& b = vertices[indices[i + 1]];
        const SDL_Vertex& c = vertices[indices[i + 2]];
        double texel =
            std::max({largestTexel(a, pageWidth, pageHeight), largestTexel(b, pageWidth, pageHeight),
                      largestTexel(c, pageWidth, pageHeight)});
        worst = std::max(worst, doubledArea(a, b, c) * texel);
    }
    int splits = 0;
    for (; worst > kLimit && splits < kMostSplits; ++splits)
        worst /= 4;  // each cut quarters every piece's area
    return splits;
}

void appendSplitTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int splits,
                          std::vector<SDL_Vertex>& batchVertices, std::vector<int>& batchIndices) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        appendCut(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], splits,
                  batchVertices, batchIndices);
}

}  // namespace engine
