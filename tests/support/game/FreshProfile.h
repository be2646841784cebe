#pragma once
#include <memory>
#include <string>

#include "tests/support/ScratchDir.h"

// A clean slate for the game's saved state: a fresh writable directory (so an empty settings
// store and a first-run profile), the given folder as the packaged resources, no profile
// loaded, and a host that answers "English" when the first run asks for the language.
class FreshProfile {
public:
    FreshProfile(const std::string& resourceRoot, const std::string& label);
    ~FreshProfile();
    FreshProfile(const FreshProfile&) = delete;
    FreshProfile& operator=(const FreshProfile&) = delete;

    // What a new run of the game sees: the settings store reopened from its file and the
    // profile forgotten, so that it loads again.
    void restart();
    const std::string& writableDir() const { return dir_.path(); }

private:
    engine::ScratchDir dir_;
};
