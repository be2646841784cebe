#pragma once

struct SDL_Window;

namespace host {

// F11 and --fullscreen: the window fills the screen, and back.
//
// Where a window manager runs (or on Wayland, where the compositor is one), the window asks
// it for the desktop-sized fullscreen state. On X11 with no window manager nobody answers
// that request: SDL still reports the screen's size, but the window keeps its own, and the
// picture, fitted to the size reported, would show as a clipped strip. There the window
// covers the screen itself instead (no border, moved and resized, which X applies at once),
// so the size SDL reports is the size the window really has.
class Fullscreen {
public:
    explicit Fullscreen(SDL_Window* window) : window_(window) {}

    void toggle();
    bool isOn() const;

private:
    // An EWMH window manager manages the window's screen, or the window is not on X11.
    bool windowManagerRuns() const;
    void cover();
    void uncover();

    SDL_Window* window_;
    bool covering_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
};

}  // namespace host
