#include "screens/LaunchLayer.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "frame/AudioManager.h"
#include "frame/Global.h"
#include "frame/SceneManager.h"

using namespace engine;

namespace {

// The menu's atlases, each with a frame of it: the menu comes after the update screen, and
// copying its pages to the device on its first frame stalled that frame (70-90 ms in a
// window).
struct MenuAtlas {
    const char* plist;
    const char* frame;
};
constexpr MenuAtlas kMenuAtlases[] = {{"common.plist", "background.png"}, {"menu.plist", "dl_menu_01b.png"}};

constexpr float kPrepareMenuDelay = 0.5f;  // once the logo has been shown

}  // namespace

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
        "prepareMenu", [](float) { prepareMenuTextures(); }, kPrepareMenuDelay);
    scheduleOnce(
        "goCover", [](float) { SceneManager::goCover(); }, 3.0f);
}

void LaunchLayer::prepareMenuTextures() {
    Renderer& renderer = Director::instance().getRenderer();
    if (!renderer.drawsAnything()) return;  // nothing is copied anywhere: leave the atlases alone
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    for (const MenuAtlas& atlas : kMenuAtlases) {
        if (!frames.addSpriteFramesWithFile(atlas.plist)) continue;
        if (SpriteFrame* frame = frames.getSpriteFrameByName(atlas.frame))
            renderer.prepareTexture(frame->getTexture());
    }
}
