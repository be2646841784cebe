/*
 * Narrows a window that is too wide to a portrait frame, keeping its height.
 */
#include "host/desktop/PortraitPicture.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

constexpr float kSquarestAspect = 480.f / 320.f;  // height over width

}  // namespace

engine::Size portraitPicture(engine::Size window) {
    if (window.width <= 0 || window.height <= 0) return window;
    if (window.height >= window.width * kSquarestAspect) return window;
    // 800 x 600 gives 600 / 1.5 = 400 wide; the minimum stops rounding to zero.
    return {std::max(1.f, std::round(window.height / kSquarestAspect)), window.height};
}

}  // namespace host
