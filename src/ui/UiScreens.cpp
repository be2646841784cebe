#include "ui/UiScreens.h"

#include "app/SceneManager.h"
#include "ui/MenuLayer.h"
#include "ui/RecordLayer.h"

void registerUiScreens() {
    SceneManager::registerScreen(Screen::Menu, [] { return MenuLayer::create(); });
    SceneManager::registerScreen(Screen::Record, [] { return RecordLayer::create(); });
}
