/*
 * Chooses the video drivers SDL may try from the environment, then starts SDL's video and events.
 */
#include "host/desktop/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace host {
namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

bool openDisplay() {
    if (!named("SDL_VIDEODRIVER")) {
        std::string drivers;
        if (named("DISPLAY")) drivers = "x11";
        // With both variables set the hint reads "x11,wayland", and SDL tries them in that order.
        if (named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        if (drivers.empty()) return false;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

}  // namespace host
