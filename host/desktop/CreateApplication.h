#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/services/Application.h"
#include "host/desktop/Options.h"

namespace host {

// The game's application object for this run. Exactly one source file of the executable
// defines it (host/desktop/CMakeLists.txt names which): GameApplication.cpp.
// `reportWritten` hears whether the battle report (--report) could be written.
std::unique_ptr<engine::Application> createApplication(const Options& options, uint32_t seed,
                                                       std::function<void(bool written)> reportWritten = {});

// Why the battle the flags choose cannot be fought: `line` says it, `exitCode` is 2 for a
// --level its series does not have and 1 for a series the resources hold no level list for.
// An exit code of 0 when it can (or no battle is chosen). The resource root must be set.
struct ChosenBattleRefusal {
    int exitCode = 0;
    std::string line;
};
ChosenBattleRefusal refuseChosenBattle(const Options& options);

}  // namespace host
