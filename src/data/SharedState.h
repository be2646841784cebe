#pragma once

// The one reset point of the game's process-wide state. Each piece of it (the profile, the
// battle and menu scenes, the screen table, the host bridge, cached values) registers how
// to forget itself when it is first made, so one call brings the game back to what a fresh
// process would see: where every test starts.
namespace shared_state {

using Reset = void (*)();

// Adds `reset` once; registering the same function again changes nothing.
void onReset(Reset reset);

// Runs every registered reset, the latest registered first: state made on top of other
// state (a battle over the profile it saves into) goes first. When a reset brings back
// state that was already reset (ending a battle saves the profile, loading it again),
// every reset runs again, until a round makes nothing anew.
void resetAll();

}  // namespace shared_state
