#include "ui/UiScreens.h"

#include "app/SceneManager.h"
#include "ui/CharacterLayer.h"
#include "ui/CoinsLayer.h"
#include "ui/LevelsLayer.h"
#include "ui/MenuLayer.h"
#include "ui/RecordLayer.h"
#include "ui/StoreLayer.h"
#include "ui/StorePopLayer.h"

void registerUiScreens() {
    SceneManager::registerScreen(Screen::Menu, [] { return MenuLayer::create(); });
    SceneManager::registerScreen(Screen::Character, [] { return CharacterLayer::create(); });
    SceneManager::registerScreen(Screen::Record, [] { return RecordLayer::create(); });
    SceneManager::registerScreen(Screen::Levels, [] { return LevelsLayer::create(); });
    SceneManager::registerScreen(Screen::Store, [] { return StoreLayer::create(); });
    SceneManager::registerScreen(Screen::StorePop, [] { return StorePopLayer::create(); });
    SceneManager::registerScreen(Screen::Coins, [] { return CoinsLayer::create(); });
}
