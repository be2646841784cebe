#include "screens/LaunchLayer.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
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
        "goCover", [](float) { SceneManager::goCover(); }, 3.0f);
}
