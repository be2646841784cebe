#pragma once
#include <optional>
#include <string>

#include "engine/assets/Image.h"

// Xlib's own header is kept out: its macros (None, Bool, Status) break GoogleTest's names.
struct _XDisplay;

namespace host {

// A test's own client of an X server with a window manager: it finds another program's
// window, reads what that window shows, and opens a window of its own that takes the focus,
// as a user's next program would. Windows are X ids (0 is none).
class DisplayClient {
public:
    using WindowId = unsigned long;

    explicit DisplayClient(const std::string& displayName);
    ~DisplayClient();
    DisplayClient(const DisplayClient&) = delete;
    DisplayClient& operator=(const DisplayClient&) = delete;

    bool ok() const { return display_ != nullptr; }

    // The window the window manager manages with this title, or 0.
    WindowId findWindow(const std::string& title);
    // What the window shows now, as RGBA rows top to bottom (its inside, no frame), or
    // nullopt when it cannot be read (not mapped, gone).
    std::optional<engine::Image> picture(WindowId window);

    // A plain window of this client's at (x, y), asked to be placed there, and mapped.
    WindowId openWindow(int x, int y, int width, int height, const std::string& title);
    // Asks the window manager to give the window the focus (as a click on it would).
    void activate(WindowId window);
    // Whether the keyboard focus is on the window or inside it.
    bool hasFocus(WindowId window);

private:
    _XDisplay* display_ = nullptr;
};

}  // namespace host
