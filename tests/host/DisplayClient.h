#pragma once
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// Polls `done` every 50 ms for up to `seconds`; whether it came true.
bool waitUntil(const std::function<bool()>& done, double seconds);

// A part of a picture, in pixels from its top-left corner.
struct PictureArea {
    int x, y, width, height;
};

// How far two pictures of one size are apart in the areas: the largest difference of an
// area's mean colour channel, 0 to 255. A window's renderer scales and blends a pixel's edge a
// little differently from the offscreen one, which means over an area hardly see; another
// screen there is far off.
double areaDifference(const engine::Image& a, const engine::Image& b, const std::vector<PictureArea>& areas);
// The most two pictures of the same screen differ by in its areas.
inline constexpr double kSameAreas = 16;
// Whether the picture is the reference's size and matches it in the areas.
bool showsReference(const std::optional<engine::Image>& picture, const engine::Image& reference,
                    const std::vector<PictureArea>& areas);

// Waiting for a window to show a reference picture (a headless run's frame of the same
// screen): the last picture seen, and whether it matched before the time was up.
struct PictureWait {
    std::optional<engine::Image> seen;
    bool matched = false;
};
// Looks (every 50 ms, for up to `seconds`) until what `look` sees shows the reference.
PictureWait waitForReference(const std::function<std::optional<engine::Image>()>& look,
                             const engine::Image& reference, const std::vector<PictureArea>& areas,
                             double seconds);

// The words of a line of flags, as a shell would split them.
inline std::vector<std::string> wordsOf(const std::string& flags) {
    std::vector<std::string> words;
    for (size_t start = 0; start < flags.size();) {
        size_t end = std::min(flags.find(' ', start), flags.size());
        if (end > start) words.push_back(flags.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// What the program needs to open its window on `display`, and no other.
inline std::vector<std::string> windowEnvironment(const std::string& display) {
    std::vector<std::string> environment = {"DISPLAY=" + display, "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"};
#if defined(__SANITIZE_ADDRESS__)
    // The display's libraries keep allocations to the end of the process; the game's own
    // memory is checked by every headless test.
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");
#endif
    return environment;
}

}  // namespace host
