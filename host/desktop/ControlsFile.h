#pragma once
#include <string>

#include "host/desktop/ControlBindings.h"

namespace host {

// The controls the in-game controls screen changes, and so the ones a save writes: the keys of
// these actions, the stick's dead zone and the pointer's drag offset.
inline constexpr Control kScreenControls[] = {
    Control::Up,   Control::Down,   Control::Left,   Control::Right, Control::Slow,
    Control::Bomb, Control::Shield, Control::Magnet, Control::Boost, Control::Pause,
};

// The text of a controls.ini that holds `bindings` for what the screen changes, made from the
// file's `old` text: each line the screen's values replace keeps its place and its comment,
// what the file lacked goes to the end of its section (the section is added when missing),
// and every other line (comments, blank lines, the pad's buttons, the keys of press, back and
// menu, lines the game skips) stays as it was.
std::string controlsText(const std::string& old, const ControlBindings& bindings);

// Writes the bindings into `dir`'s controls.ini as controlsText() makes it, through a temporary
// file and a rename: a write that fails leaves the old file whole. False (logged) then.
bool saveControls(const std::string& dir, const ControlBindings& bindings);

}  // namespace host
