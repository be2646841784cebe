#pragma once
#include <cstdint>

class PlayingScene;

// A fingerprint of a battle as it stands: the craft's position, lives and health, the score,
// the size of every pool (enemies, enemy bullets, the craft's bullets, pickups) and where
// each visible thing is. Positions are rounded to a sixteenth of a point, so the value is
// exact and the same on every run that plays the same. Things are taken in the pools' own
// order, which the update order fixes. A replay compares these every few seconds to find the
// first frame where a battle went another way.
uint64_t battleStateHash(PlayingScene& battle);
