#pragma once
#include <memory>

#include "app/LaunchOptions.h"
#include "engine/services/Application.h"
#include "host/desktop/Options.h"

namespace host {

// The game's application object for this run. Exactly one source file of the executable
// defines it (host/desktop/CMakeLists.txt names which): GameApplication.cpp.
std::unique_ptr<engine::Application> createApplication(const Options& options);

// What the flags ask of the game for this run.
LaunchOptions launchOptionsFor(const Options& options);

}  // namespace host
