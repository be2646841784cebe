#pragma once

namespace engine {

// The sound libraries under SDL have their own way of complaining: alsa-lib prints eight
// "ALSA lib ..." lines to the terminal on every start of a machine with no sound card, before
// SDL has even said it found no device. From the first call on, their complaints go to the
// engine's log at debug level instead, where ZEPHRAK_LOG=debug still shows them.
//
// The engine links alsa-lib itself to set its error handler; SDL opens the same library at
// run time, so the handler covers SDL's calls too. Without alsa-lib at build time this does
// nothing.
void quietSoundLibraries();

}  // namespace engine
