#include "frame/MainScene.h"

#include "data/SharedState.h"

namespace {

MainScene* g_mainScene = nullptr;

}  // namespace

MainScene* MainScene::SharedMainScene() {
    if (!g_mainScene) {
        auto* scene = new MainScene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        g_mainScene = scene;  // not autoreleased: this pointer holds the one reference
        shared_state::onReset(&MainScene::reset);
    }
    return g_mainScene;
}

void MainScene::reset() {
    MainScene* scene = g_mainScene;
    if (!scene) return;
    g_mainScene = nullptr;
    if (scene->isRunning()) scene->onExit();
    scene->release();
}

bool MainScene::exists() {
    return g_mainScene != nullptr;
}

// The screen below is frozen when the first dialog opens, not again when one dialog
// replaces another, so its touches, keys and timers are never stopped or started twice.
void MainScene::showPopLayer(engine::Node* node) {
    if (!node) {
        BaseScene::showPopLayer(node);
        return;
    }
    if (!hasPopUp() && mainLayer->isRunning()) mainLayer->onExit();
    BaseScene::showPopLayer(node);
}

void MainScene::hidePopLayer() {
    if (!hasPopUp()) return;
    if (isRunning()) mainLayer->onEnter();
    BaseScene::hidePopLayer();
}
