#pragma once
#include "host/desktop/InputScript.h"
#include "host/desktop/Options.h"

namespace host {

// Runs the game in an SDL window until it is closed, the game ends or --frames is reached.
// SDL's video must be open (openDisplay()); it is closed on return. Returns the process exit
// code.
int runWindow(const Options& options, InputScript script);

}  // namespace host
