#pragma once
#include <span>
#include <vector>

struct SDL_Vertex;

namespace engine {

// SDL's software rasteriser interpolates texture coordinates in 32-bit integers: a triangle's
// doubled area in half-pixel units times the texel coordinate of its vertices must stay below
// 2^31, or the triangle samples the wrong texels (transparent parts of the page show up as
// holes). A full-frame sprite from a 1024-pixel page just fits at 720 x 1280 and no longer at
// 900 x 1600. Such triangles are cut at their edge midpoints into four, as often as it takes.
//
// Every triangle of one submission is cut the same number of times, and a midpoint does not
// depend on which way round its edge is walked, so two triangles that share an edge (the
// diagonal of a quad, the seam of two tiles of one size) still share every point of it: the
// cut leaves no cracks.

// How many times the triangles of a submission must be cut (0 for nearly everything): the
// indices point into `vertices`, whose texture coordinates are on a page of the given size.
int softwareSplitsNeeded(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int pageWidth,
                         int pageHeight);

// Appends the triangles, each cut `splits` times into 4^splits pieces, to a batch: new
// vertices at the end of `batchVertices` and indices into it.
void appendSplitTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int splits,
                          std::vector<SDL_Vertex>& batchVertices, std::vector<int>& batchIndices);

}  // namespace engine
