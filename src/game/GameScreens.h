#pragma once

// The one place that tells the scene manager how to make every screen and dialog of the game:
// the launch and update screens, the menus, the settings and quit dialogs, the shops, the
// records and the loading screen with the battle it builds. A screen with no factory here
// cannot be shown.
void registerGameScreens();
