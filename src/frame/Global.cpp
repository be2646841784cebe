#include "frame/Global.h"

#include "data/SharedState.h"
#include "engine/scene/Director.h"

namespace global {

namespace {
float s_pScale = 0;  // 0 until first computed, then fixed for the process
}  // namespace

engine::Size getWinSize() {
    return engine::Director::instance().getWinSize();
}

std::string GetFontFamaliy() {
    return "fonts/FZY4JW--GB1-0.ttf";
}

float GetScale() {
    if (s_pScale == 0) {
        shared_state::onReset([] { s_pScale = 0; });  // the next window computes its own
        engine::Size win = getWinSize();
        s_pScale = win.width / win.height >= 1.5f ? win.height / 320.f : win.width / 480.f;
    }
    return s_pScale;
}

}  // namespace global
