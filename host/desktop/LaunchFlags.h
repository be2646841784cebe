#pragma once
#include <cstdint>

#include "frame/LaunchOptions.h"
#include "host/desktop/Options.h"

namespace host {

// What the flags ask of the game for this run. --series or --level (or --autoplay) go straight
// into a battle, skipping the menus: flown by the autopilot with --autoplay, by the player's
// mouse (or the --script's touches) without it. A headless run plays on the silent device.
// `seed` is the run's own (the report of a --report run gives it).
//
// A flight of the autopilot without --data-dir reads the player's own profile and saves
// nothing to it; a replay that starts from its battle plays on the store it recorded, in
// memory, and saves nothing either; any other run saves, unless another copy owns the data
// directory.
LaunchOptions launchOptionsFor(const Options& options, uint32_t seed = 0);

// The run writes into its data directory, and so must own it first.
bool savesToDataDir(const Options& options);

}  // namespace host
