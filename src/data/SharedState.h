#pragma once

// The one reset point of the game's process-wide state. The game state (profile, tables,
// store, score book) is one object, GameState; what lives outside it (the battle and menu
// scenes, the screen table, the host bridge, cached values) registers how to forget itself
// when it is made, so one call brings the game back to what a fresh process would see:
// where every test starts.
namespace shared_state {

using Reset = void (*)();

// Adds `reset` to the resets the next resetAll() runs; registering the same function again
// before then changes nothing.
void onReset(Reset reset);

// Runs each registered reset once, the latest registered first: what was made on top of
// other state (a battle over the profile it pays into) goes before it. Then the game state
// is destroyed, last, since every reset may still reach the profile. A reset makes nothing
// anew: what registers (or makes a game state) while the resets run is logged as an error and
// left for the next resetAll().
void resetAll();

// True while resetAll() runs.
bool isResetting();

}  // namespace shared_state
