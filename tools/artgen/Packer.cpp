/*
 * Searches for a page by trial. packFrames lists the power-of-two sizes that could hold the padded
 * rectangles, sorts them by preference and hands them one at a time to tryPage, which runs the stb
 * skyline packer. The first page that takes every rectangle wins, so the sort order decides the
 * result.
 */
#include "tools/artgen/Packer.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace artgen {

namespace {

bool tryPage(const std::vector<std::pair<int, int>>& sizes, int padding, int w, int h, PackResult& out) {
    std::vector<stbrp_rect> rects(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].first + padding;
        rects[i].h = sizes[i].second + padding;
    }
    // One node per pixel column keeps stb from rounding widths up to a coarser grid.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context context;
    stbrp_init_target(&context, w, h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return false;
    out.width = w;
    out.height = h;
    // Written only on full success. With padding 2, a 10 pixel frame reserves 12 and starts one
    // pixel in.
    out.origins.assign(sizes.size(), {0, 0});
    for (const auto& r : rects)
        out.origins[static_cast<size_t>(r.id)] = {r.x + padding / 2, r.y + padding / 2};
    return true;
}

}  // namespace

bool packFrames(const std::vector<std::pair<int, int>>& sizes, int padding, int maxSide, PackResult& out) {
    long long area = 0;
    int widest = 0, tallest = 0;
    for (const auto& s : sizes) {
        area += static_cast<long long>(s.first + padding) * (s.second + padding);
        widest = std::max(widest, s.first + padding);
        tallest = std::max(tallest, s.second + padding);
    }
    // Candidate pages from the smallest area up; among equal areas the squarer, then the wider.
    std::vector<std::tuple<long long, int, int, int>> pages;
    for (int w = 64; w <= maxSide; w *= 2)
        for (int h = 64; h <= maxSide; h *= 2) {
            // Passing this test does not prove a fit, so tryPage may still refuse the page.
            if (w < widest || h < tallest || static_cast<long long>(w) * h < area) continue;
            const int skew = std::abs(static_cast<int>(std::log2(w)) - static_cast<int>(std::log2(h)));
            // The negated width makes the ascending sort try 128 x 64 before 64 x 128.
            pages.emplace_back(static_cast<long long>(w) * h, skew, -w, h);
        }
    std::sort(pages.begin(), pages.end());
    for (const auto& [pageArea, skew, negW, h] : pages)
        if (tryPage(sizes, padding, -negW, h, out)) return true;
    return false;
}

}  // namespace artgen
