#pragma once

// The game's native entry, as the host's renderer calls it with the frame size in pixels:
// the first call launches the game, a later one (the GL context was made anew after the
// application came back) only has the textures brought back.
void zephrakNativeInit(int widthPixels, int heightPixels);
// Drops the application (the end of the process, or a test).
void zephrakNativeShutdown();
