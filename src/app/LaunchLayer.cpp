/*
 * Shows a logo centred on white, then lets two one-shot timers, started on entry, load the music
 * and move on to the cover.
 */
#include "app/LaunchLayer.h"

#include "engine/core/Create.h"

#include "app/AudioManager.h"
#include "app/Global.h"
#include "app/SceneManager.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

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
    // Both delays count from entry, so the cover is asked for 2.8 seconds after the music load.
    scheduleOnce(
        "loadMusic", [](float) { AudioManager::loadBgMusic(); }, 0.2f);
    scheduleOnce(
        "goCover", [](float) { SceneManager::goCover(); }, 3.0f);
}
