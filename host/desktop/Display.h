#pragma once

namespace host {

// Starts SDL's video on a driver that shows windows: X11 when $DISPLAY names a display,
// Wayland when $WAYLAND_DISPLAY does. SDL left to itself would also try Wayland without one
// (which prints an XDG_RUNTIME_DIR complaint) and then settle on its offscreen driver, where
// the game runs forever showing nothing. $SDL_VIDEODRIVER, when set, is the user's own
// choice and is tried as it is. False, with nothing printed, when no window can be shown;
// the video stays closed then.
bool openDisplay();

}  // namespace host
