#pragma once
#include <string>

namespace host {

// The places the packaged resources (the folder holding HD/) may be, most wanted first.
struct ResourcePlaces {
    std::string environment;  // $ZEPHRAK_RESOURCES, empty when unset
    std::string executable;   // the running binary's path
    std::string buildTree;    // the build directory's res/, for a binary run where it was built
    std::string installed;    // <prefix>/share/zephrak/res of the configured prefix
};

// $ZEPHRAK_RESOURCES when set (whether or not it exists: it was asked for); else
// share/zephrak/res beside an installed binary (<prefix>/bin/zephrak), so a copied prefix
// still finds its own; else the build tree's; else the configured prefix's.
std::string chooseResourceRoot(const ResourcePlaces& places);

// The places for this process: its environment, its binary and the paths it was built with.
ResourcePlaces resourcePlaces();

// The one line a run without the game's resources ends with (the root holds no HD/), or
// empty when they are there.
std::string missingResources(const std::string& root);

}  // namespace host
