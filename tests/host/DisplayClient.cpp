/*
 * Lets a test act as one more client of an X server: it finds a program's window by title, reads
 * its pixels and moves the focus. Window ids come from findWindow or openWindow and go into
 * picture, activate and hasFocus, over the one connection the constructor opens. That connection
 * may have failed to open, so ok() is to be asked before anything else. The functions after the
 * class need no display: waitForReference polls a caller's look function through waitUntil and
 * compares mean colours of chosen areas.
 */
#include "tests/host/DisplayClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace host {
namespace {

// The windows the window manager manages (its _NET_CLIENT_LIST), oldest first.
std::vector<Window> managedWindows(Display* display) {
    Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    // The call also succeeds when the property does not exist, leaving the type at 0, so the type
    // and format are tested as well. The length limit counts 32-bit items: up to 1024 windows are
    // read.
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 1024, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32) {
        auto* ids = reinterpret_cast<Window*>(data);  // 32-bit items come as longs
        windows.assign(ids, ids + count);
    }
    // Xlib may hand back a buffer even when the tests above turn it down, so it is freed outside
    // them.
    if (data) XFree(data);
    return windows;
}

// One colour channel of a pixel, from the image's mask for it, as 0-255.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    // A zero mask has no lowest set bit to shift down to: the shift would be by the type's full
    // width, which is undefined.
    if (mask == 0) return 0;
    unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    unsigned long top = mask >> std::countr_zero(mask);
    // Scaled by the mask's own top value, so a full channel gives 255 at any depth. With mask
    // 0xF800 the top is 31, and a value of 16 gives 16 * 255 / 31 = 131.
    return static_cast<uint8_t>(value * 255 / top);
}

// Xlib's own handler ends the process on any error. A window of another program's can go
// between finding it and asking about it (SDL may make its window anew as it sets up), and
// then the call that asked fails instead: what it returns says so.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

DisplayClient::DisplayClient(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
    // The handler belongs to the whole process, not to this connection, and stays in place after
    // the client is gone.
    XSetErrorHandler(ignoreError);
}

DisplayClient::~DisplayClient() {
    if (display_) XCloseDisplay(display_);
}

DisplayClient::WindowId DisplayClient::findWindow(const std::string& title) {
    // The list runs oldest first, so of two windows with the same title the older is returned.
    for (Window window : managedWindows(display_)) {
        char* name = nullptr;
        bool match = XFetchName(display_, window, &name) && name && title == name;
        if (name) XFree(name);
        if (match) return window;
    }
    return 0;
}

std::optional<engine::Image> DisplayClient::picture(WindowId window) {
    XWindowAttributes attributes;
    // XGetImage fails on a window that is not viewable, which includes a mapped one whose parent
    // is unmapped.
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    XImage* shot = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // The window can still vanish or shrink after its size was read, or reach past the screen's
    // edge; the request then fails and there is no picture.
    if (!shot) return std::nullopt;
    engine::Image image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.rgba.reserve(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            unsigned long pixel = XGetPixel(shot, x, y);
            image.rgba.push_back(channel(pixel, shot->red_mask));
            image.rgba.push_back(channel(pixel, shot->green_mask));
            image.rgba.push_back(channel(pixel, shot->blue_mask));
            image.rgba.push_back(255);
        }
    }
    XDestroyImage(shot);
    return image;
}

DisplayClient::WindowId DisplayClient::openWindow(int x, int y, int width, int height,
                                                  const std::string& title) {
    Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y,
                                        static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0,
                                        WhitePixel(display_, DefaultScreen(display_)));
    XStoreName(display_, window, title.c_str());
    // Placed where asked, as a program that remembers its place is: the window manager would
    // otherwise choose, and might lay it over the window under test.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display_, window, &hints);
    XMapWindow(display_, window);
    // The server has handled the requests by now, but the window manager answers the mapping in
    // its own time, so the window may not be viewable or focused yet.
    XSync(display_, False);
    return window;
}

void DisplayClient::activate(WindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // from a pager: a user's choice, which no focus rule holds back
    event.xclient.data.l[1] = CurrentTime;
    // Window managers listen on the root window with these masks, so the request goes there and
    // not to the window itself. The focus moves later, if at all: poll hasFocus for it.
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
}

bool DisplayClient::hasFocus(WindowId window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    Window root = DefaultRootWindow(display_);
    // The focus may sit on a window inside the one asked about: climb to the root.
    while (focus != 0 && focus != PointerRoot && focus != root) {
        if (focus == window) return true;
        Window rootOfTree = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        // A window that goes away during the climb counts as not having the focus.
        if (!XQueryTree(display_, focus, &rootOfTree, &parent, &children, &count)) return false;
        if (children) XFree(children);
        focus = parent;
    }
    return false;
}

bool waitUntil(const std::function<bool()>& done, double seconds) {
    auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    // The condition is tested before the clock, so even a wait of 0 seconds looks once.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

namespace {

// The area must lie inside the picture and hold at least one pixel, since nothing is clipped here.
// In a picture 450 wide, pixel (10, 2) starts at byte (2 * 450 + 10) * 4 = 3640.
std::array<double, 3> meanColour(const engine::Image& picture, const PictureArea& area) {
    std::array<double, 3> sums{};
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            size_t at = (static_cast<size_t>(y) * picture.width + x) * 4;
            for (size_t c = 0; c < 3; ++c)
                sums[c] += picture.rgba[at + c];
        }
    }
    for (double& sum : sums)
        sum /= area.width * area.height;
    return sums;
}

}  // namespace

double areaDifference(const engine::Image& a, const engine::Image& b, const std::vector<PictureArea>& areas) {
    double largest = 0;
    for (const PictureArea& area : areas) {
        std::array<double, 3> ca = meanColour(a, area), cb = meanColour(b, area);
        // The worst channel of the worst area decides, so one wrong area is not averaged away: red
        // means of 100 and 110 with blue means of 40 and 20 give 20. An empty list gives 0.
        for (size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(ca[c] - cb[c]));
    }
    return largest;
}

bool showsReference(const std::optional<engine::Image>& picture, const engine::Image& reference,
                    const std::vector<PictureArea>& areas) {
    // The sizes are compared first because areaDifference reads both pictures at the same
    // coordinates.
    return picture && picture->width == reference.width && picture->height == reference.height &&
           areaDifference(*picture, reference, areas) <= kSameAreas;
}

PictureWait waitForReference(const std::function<std::optional<engine::Image>()>& look,
                             const engine::Image& reference, const std::vector<PictureArea>& areas,
                             double seconds) {
    PictureWait wait;
    wait.matched = waitUntil(
        [&] {
            // Each look replaces the last, so after a timeout this holds the final picture that
            // failed to match, or nullopt if that look found none.
            wait.seen = look();
            return showsReference(wait.seen, reference, areas);
        },
        seconds);
    return wait;
}

}  // namespace host
