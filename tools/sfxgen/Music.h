#pragma once
#include "tools/sfxgen/Sound.h"

// The game's three music loops, stereo, each a whole number of bars that repeats seamlessly.
namespace sfxgen::music {

Sound menuTheme();    // the menus: an easy-going, sunny tune in C major
Sound battleTheme();  // a level in progress: a driving four-on-the-floor tune in A minor
Sound bossTheme();    // a boss fight: a fast, galloping tune in D harmonic minor

}  // namespace sfxgen::music
