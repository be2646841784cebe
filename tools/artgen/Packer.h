#pragma once
#include <utility>
#include <vector>

namespace artgen {

struct PackResult {
    int width = 0;  // page size in pixels, powers of two
    int height = 0;
    std::vector<std::pair<int, int>> origins;  // top-left pixel of each frame, in input order
};

// Finds the smallest power-of-two page, no side above maxSide, that holds every rectangle
// (width, height in pixels) with `padding` pixels between neighbours and half of it at the
// page edge. Returns false when they do not fit one page. The result depends only on the input.
bool packFrames(const std::vector<std::pair<int, int>>& sizes, int padding, int maxSide, PackResult& out);

}  // namespace artgen
