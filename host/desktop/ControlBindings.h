#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"

namespace host {

// What a key or a pad button can be bound to. The directions and Slow are held (they steer
// the craft, and each press of a direction also moves the menus' focus); the rest act once
// per press.
enum class Control { Up, Down, Left, Right, Slow, Bomb, Shield, Magnet, Boost, Pause, Press, Back, Menu };
constexpr size_t kControlCount = static_cast<size_t>(Control::Menu) + 1;

// The player's controls, as the writable directory's "controls.ini" sets them:
//
//   [keys]                 # an action, then the SDL names of its keys
//   up = Up, W
//   bomb = 1, Z
//   [pad]                  # an action, then SDL's names of its pad buttons
//   bomb = a
//   dead_zone = 0.25       # of the left stick, 0 to 0.9
//   [pointer]
//   drag_offset = 0 40     # the craft held this far from the pointer; "none": the phone's drag
//
// A line replaces the defaults of its action in its section; one input may serve several
// actions (the pad's A fires the bomb and presses the focused button). Blank lines and
// everything after '#' are ignored.
struct ControlBindings {
    std::vector<std::pair<int, Control>> keys;     // SDL key codes
    std::vector<std::pair<int, Control>> buttons;  // SDL game controller buttons
    float deadZone = 0.25f;
    std::optional<engine::Vec2> dragOffset;

    static ControlBindings defaults();
    bool operator==(const ControlBindings&) const = default;
};

// What a file came to: the bindings, and one message for each line that was skipped (the
// defaults stand for what it meant to change).
struct ParsedControls {
    ControlBindings bindings;
    std::vector<std::string> problems;  // "line N: ..."
};

ParsedControls parseControls(const std::string& text);
// The word a file names the control by ("up", "bomb"), and the control a word names.
const char* actionName(Control control);
std::optional<Control> actionNamed(const std::string& word);
// SDL's name of a key, as the file writes it ("Left Shift"); empty for a key without one.
std::string keyName(int code);
// SDL's name of a pad button ("a", "dpup"); empty for a button without one.
std::string buttonName(int code);
// The key or pad button SDL's name names, if any.
std::optional<int> keyNamed(const std::string& name);
std::optional<int> buttonNamed(const std::string& name);
// The file in `dir`, or the defaults when there is none; skipped lines are logged.
ControlBindings loadControls(const std::string& dir);

constexpr const char* kControlsFileName = "controls.ini";

}  // namespace host
