#pragma once
#include <string>

#include "engine/core/Geometry.h"

// Small things every screen needs: the window size, the game's one font and a scale value.
class global {
public:
    // The window in design points (320 wide).
    static engine::Size getWinSize();
    static std::string GetFontFamaliy();
    // Computed once from the window (and again after shared_state::resetAll): H / 320 on a
    // landscape-wide window (W / H >= 1.5), else W / 480; two thirds on the portrait design
    // screen.
    static float GetScale();

private:
    static float s_pScale;
};
