#pragma once
#include <cstdint>
#include <memory>

#include "engine/services/Application.h"
#include "host/desktop/Options.h"

namespace host {

// The game's application object for this run. Exactly one source file of the executable
// defines it (host/desktop/CMakeLists.txt names which): GameApplication.cpp.
std::unique_ptr<engine::Application> createApplication(const Options& options, uint32_t seed);

}  // namespace host
