/*
 * Registers a factory that makes a RecordLayer for Screen::Record, so nothing is built here.
 */
#include "ui/UiScreens.h"

#include "app/SceneManager.h"
#include "ui/RecordLayer.h"

void registerUiScreens() {
    SceneManager::registerScreen(Screen::Record, [] { return RecordLayer::create(); });
}
