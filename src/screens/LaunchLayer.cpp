#include "screens/LaunchLayer.h"

#include <utility>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "frame/SceneManager.h"

using namespace engine;

LaunchLayer* LaunchLayer::create() {
    return engine::create<LaunchLayer>();
}

bool LaunchLayer::init() {
    if (!ColorLayer::initWithColor({255, 255, 255, 255})) return false;
    SpriteFrameCache::instance().addSpriteFramesWithFile("launch.plist");
    Size win = global::getWinSize();
    Sprite* logo = Sprite::createWithSpriteFrameName("playlogo.png");
    logo->setPosition(win.width / 2, win.height / 2);
    addChild(logo);
    return true;
}

void LaunchLayer::onEnter() {
    ColorLayer::onEnter();
    scheduleOnce(
        "loadMusic", [](float) { AudioManager::loadBgMusic(); }, 0.2f);
    scheduleOnce(
        "goCover", [](float) { goOn(); }, 3.0f);
}

void LaunchLayer::goOn() {
    if (SceneManager::hasScreen(Screen::Cover)) {
        SceneManager::goCover();
        return;
    }
    // The update screen checks for new resources, then shows the menu and starts its music; a
    // build without it does that at once, and says so the first time.
    static bool told = false;
    if (!std::exchange(told, true))
        engine::Log::info("no update screen in this build: the launch screen goes on to the main menu");
    SceneManager::goMenu();
    AudioManager::playBgMusic("game_bg0");
}
