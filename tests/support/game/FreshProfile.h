#pragma once
#include <memory>
#include <string>

#include "tests/support/ScratchDir.h"

// A clean slate for the game: every piece of its process-wide state reset (the game state,
// the scenes, the screen table, cached values: shared_state::resetAll), a fresh writable
// directory (so an empty settings store and a first-run profile), the given folder as the
// packaged resources, and a host that answers "English" when the first run asks for the
// language. The same reset runs again when it goes.
class FreshProfile {
public:
    FreshProfile(const std::string& resourceRoot, const std::string& label);
    ~FreshProfile();
    FreshProfile(const FreshProfile&) = delete;
    FreshProfile& operator=(const FreshProfile&) = delete;

    // What a new run of the game sees: the game state destroyed, so that the next use opens
    // the settings store from its file and loads the profile again.
    void restart();
    const std::string& writableDir() const { return dir_.path(); }

private:
    engine::ScratchDir dir_;
};
