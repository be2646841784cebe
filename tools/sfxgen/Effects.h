#pragma once
#include "tools/sfxgen/Sound.h"

// The game's one-shot sound effects, each a mono sound rendered from a fixed seed. They come out
// unmastered; the catalogue sets their loudness.
namespace sfxgen::effects {

Sound click();          // a touch button released: a short bright tick with a little body
Sound ready();          // a level starts: a rising fanfare arpeggio
Sound shoot();          // the player's main gun, several times a second: a soft, short "pew"
Sound missileSalvo();   // side missiles leaving the craft: two quick rising whooshes
Sound bossDeath();      // a boss breaks apart: a chain of pops, then a long heavy blast
Sound warning();        // the boss warning banner: a two-tone alarm
Sound bomb();           // the screen-wide bomb: a deep thump under a roaring blast
Sound pointPickup();    // a medal collected: a two-note coin chime
Sound toolPickup();     // a bomb or missile pickup: a sparkling rising arpeggio
Sound weaponPowerUp();  // a weapon pickup or an upgrade: a stepped rising sweep with sparkles
Sound purchase();       // a purchase succeeds: bright bell strikes over a coin shimmer
Sound countdownTick();  // each second of the resume countdown: a clear beep

}  // namespace sfxgen::effects
