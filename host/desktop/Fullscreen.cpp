/*
 * Switches a window between fullscreen and its windowed state in one of two ways. toggle() first
 * undoes whichever is in force; from the windowed state it asks windowManagerRuns() whether to
 * request SDL's desktop fullscreen or to call cover(). The second way is recorded in covering_, as
 * SDL's fullscreen flags do not show it, and cover() stores the position and size that uncover()
 * puts back.
 */
#include "host/desktop/Fullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "engine/core/Log.h"

namespace host {

bool Fullscreen::isOn() const {
    // The desktop flag contains the plain fullscreen bit, so the masked value is compared with the
    // whole flag, not with zero.
    return covering_ ||
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Fullscreen::toggle() {
    if (covering_) {
        uncover();
    } else if (isOn()) {
        if (SDL_SetWindowFullscreen(window_, 0) != 0)
            engine::Log::warn(std::string("cannot leave fullscreen: ") + SDL_GetError());
    } else if (!windowManagerRuns()) {
        cover();
    } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::Log::warn(std::string("cannot go fullscreen: ") + SDL_GetError());
    }
}

// A window manager that follows EWMH names its check window on the root window; that is
// how SDL itself looks for one.
bool Fullscreen::windowManagerRuns() const {
    SDL_SysWMinfo info;
    // SDL requires the caller's version in the struct before it fills in the rest.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // True means look up only: if the atom does not exist, no client has ever named such a
    // property.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data);
    bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}

void Fullscreen::cover() {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) {
        engine::Log::warn(std::string("cannot go fullscreen: ") + SDL_GetError());
        return;
    }
    engine::Log::warnOnce("fullscreen:no-window-manager",
                          "no window manager: the window covers the screen itself for fullscreen");
    // Read before the border goes and the window moves, or uncover() would restore the covering
    // geometry.
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    covering_ = true;
}

void Fullscreen::uncover() {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    covering_ = false;
}

}  // namespace host
