#pragma once
#include <optional>

#include "host/desktop/InputScript.h"
#include "host/desktop/Options.h"
#include "host/desktop/Replay.h"

namespace host {

// Runs the game in an SDL window until it is closed, the game ends or --frames is reached.
// SDL's video must be open (openDisplay()); it is closed on return. Returns the process exit
// code. With `playback` the window shows that replay: the mouse, keys and pads are not
// heard, nor the window's focus (the replay leaves and comes back where the recording did);
// closing the window still is.
int runWindow(const Options& options, InputScript script, std::optional<Replay> playback = {});

}  // namespace host
