#pragma once

// Tells the scene manager how to make the screens and dialogs of the widget layer.
void registerUiScreens();
