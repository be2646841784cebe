/*
 * Answers window and font queries and keeps one scale value for all callers.
 */
#include "app/Global.h"

#include "engine/scene/Director.h"

float global::s_pScale = 0;

engine::Size global::getWinSize() {
    return engine::Director::instance().getWinSize();
}

std::string global::GetFontFamaliy() {
    return "fonts/FZY4JW--GB1-0.ttf";
}

float global::GetScale() {
    // Zero means not yet computed; a 480 by 320 window gives 320 / 320 = 1.
    if (s_pScale == 0) {
        engine::Size win = getWinSize();
        s_pScale = win.width / win.height >= 1.5f ? win.height / 320.f : win.width / 480.f;
    }
    return s_pScale;
}
