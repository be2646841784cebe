/*
 * Ties each Screen value to a factory lambda that creates the matching layer, so the scene manager
 * can build screens by value without including their headers.
 */
#include "game/GameScreens.h"

#include "frame/SceneManager.h"
#include "screens/CharacterLayer.h"
#include "screens/CoinsLayer.h"
#include "screens/ControlsLayer.h"
#include "screens/CoverLayer.h"
#include "screens/LaunchLayer.h"
#include "screens/LevelsLayer.h"
#include "screens/LoadGameLayer.h"
#include "screens/MenuLayer.h"
#include "screens/QiteGamePop.h"
#include "screens/RecordLayer.h"
#include "screens/SettingLayer.h"
#include "screens/StoreLayer.h"
#include "screens/StorePopLayer.h"

// createGameApplication calls this before it builds the application object, because the launch
// step may go straight to SceneManager::goLaunch, which needs the Launch factory in place. Each
// create() call sits inside a lambda that captures nothing, so a layer is made when its factory is
// called, not while the table is being filled. A new Screen value needs its own line here.
void registerGameScreens() {
    SceneManager::registerScreen(Screen::Launch, [] { return LaunchLayer::create(); });
    SceneManager::registerScreen(Screen::Cover, [] { return CoverLayer::create(); });
    SceneManager::registerScreen(Screen::Menu, [] { return MenuLayer::create(); });
    SceneManager::registerScreen(Screen::Character, [] { return CharacterLayer::create(); });
    SceneManager::registerScreen(Screen::Setting, [] { return SettingLayer::create(); });
    SceneManager::registerScreen(Screen::QuitPop, [] { return QiteGamePop::create(); });
    SceneManager::registerScreen(Screen::Record, [] { return RecordLayer::create(); });
    SceneManager::registerScreen(Screen::Levels, [] { return LevelsLayer::create(); });
    SceneManager::registerScreen(Screen::Store, [] { return StoreLayer::create(); });
    SceneManager::registerScreen(Screen::StorePop, [] { return StorePopLayer::create(); });
    SceneManager::registerScreen(Screen::Coins, [] { return CoinsLayer::create(); });
    SceneManager::registerScreen(Screen::Controls, [] { return ControlsLayer::create(); });
    SceneManager::registerScreen(Screen::LoadGame, [] { return LoadGameLayer::create(); });
}
