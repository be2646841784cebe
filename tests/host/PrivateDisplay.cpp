#include "tests/host/PrivateDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace host {
namespace {

// Starts a program with its output thrown away; `keepFd` stays open in it.
pid_t spawn(const std::vector<std::string>& args, int keepFd = -1, const std::string& display = "") {
    pid_t pid = fork();
    if (pid != 0) return pid;
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void end(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

bool installed(const char* program) {
    std::string command = std::string("command -v ") + program + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Whether the window manager takes a new window into a frame within two seconds.
bool framesAProbe(Display* display) {
    Window root = DefaultRootWindow(display);
    Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(display, probe);
    XSync(display, False);
    bool framed = false;
    for (int i = 0; i < 40 && !framed; ++i) {
        Window rootOfTree = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, probe, &rootOfTree, &parent, &children, &count)) framed = parent != root;
        if (children) XFree(children);
        if (!framed) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return framed;
}

// Whether the window manager frames new windows. On a loaded machine a probe mapped while
// openbox is still starting can stay unframed, where a later one is framed at once: a fresh
// probe is tried a few times before the display is given up.
bool managesWindows(Display* display) {
    for (int attempt = 0; attempt < 4; ++attempt)
        if (framesAProbe(display)) return true;
    return false;
}

}  // namespace

PrivateDisplay::PrivateDisplay(bool withWindowManager) {
    if (!startServer()) return;
    if (withWindowManager && !startWindowManager()) end(server_);
}

PrivateDisplay::~PrivateDisplay() {
    end(windowManager_);
    end(server_);
}

bool PrivateDisplay::startServer() {
    if (!installed("Xvfb")) {
        why_ = "Xvfb is not installed";
        return false;
    }
    int channel[2];
    if (pipe(channel) != 0) {
        why_ = "no pipe";
        return false;
    }
    // Xvfb picks a free display number and writes it down the pipe once it is ready.
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(channel[1]), "-screen", "0",
                     std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24", "-nolisten", "tcp"},
                    channel[1]);
    close(channel[1]);
    std::string number;
    pollfd wait{channel[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 5000) > 0 && read(channel[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(channel[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start";
        end(server_);
        return false;
    }
    name_ = ":" + number;
    return true;
}

// Waits until the window manager has announced itself on the root window.
bool PrivateDisplay::startWindowManager() {
    if (!installed("openbox")) {
        why_ = "openbox is not installed";
        return false;
    }
    windowManager_ = spawn({"openbox"}, -1, name_);
    Display* display = XOpenDisplay(name_.c_str());
    if (!display) {
        why_ = "cannot reach the private display";
        return false;
    }
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    bool announced = false;
    for (int i = 0; i < 100 && !announced; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data);
        announced = type == XA_WINDOW && count == 1;
        if (data) XFree(data);
        if (!announced) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Announced is not yet managing: a window made before openbox frames windows can leave
    // SDL waiting for an event that never comes. A probe window taken into a frame (its
    // parent is no longer the root) says it does.
    bool managing = announced && managesWindows(display);
    XCloseDisplay(display);
    if (!announced)
        why_ = "openbox did not start";
    else if (!managing)
        why_ = "openbox did not take a window into a frame";
    return managing;
}

}  // namespace host
