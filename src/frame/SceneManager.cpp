/*
 * Turns a request for a screen into a layer on the stage. Factories registered beforehand make the
 * layers: a menu screen goes into the shared menu scene, which is then faded in if needed, and a
 * dialog goes to whichever game scene is running or fading in. The state kept here is the screen
 * table, which a shared-state reset empties, so screens must be registered again before the next
 * switch. Calls to the host go by method name through the current HostBridge.
 */
#include "frame/SceneManager.h"

#include <map>
#include <set>

#include "data/QoUserAppInfo.h"
#include "data/SharedState.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "frame/BaseScene.h"
#include "frame/HostBridge.h"
#include "frame/MainScene.h"

using namespace engine;

namespace {

// How long one scene takes to fade into the next.
constexpr float kFadeSeconds = 0.5f;

// Filled by the game's composition root; a screen nobody registered cannot be shown. A
// missing screen is reported the first time it is asked for; a reset forgets that too, as a
// fresh process would.
struct ScreenTable {
    std::map<Screen, SceneManager::ScreenFactory> factories;
    std::set<Screen> reportedMissing;
};

ScreenTable& screenTable() {
    static ScreenTable table;
    return table;
}

}  // namespace

const char* SceneManager::screenName(Screen screen) {
    switch (screen) {
        case Screen::Launch:
            return "LaunchLayer";
        case Screen::Cover:
            return "CoverLayer";
        case Screen::Menu:
            return "MenuLayer";
        case Screen::Character:
            return "CharacterLayer";
        case Screen::Levels:
            return "LevelsLayer";
        case Screen::Store:
            return "StoreLayer";
        case Screen::LoadGame:
            return "LoadGameLayer";
        case Screen::Setting:
            return "SettingLayer";
        case Screen::Record:
            return "RecordLayer";
        case Screen::QuitPop:
            return "QiteGamePop";
        case Screen::StorePop:
            return "StorePopLayer";
        case Screen::Coins:
            return "CoinsLayer";
        case Screen::Controls:
            return "ControlsLayer";
        case Screen::Count:
            break;
    }
    return "?";
}

namespace {

// When the advertising banner changes relative to the switch: hidden before the new layer is
// placed, or shown once it is in place. popUp acts on ShowAfter only.
enum class Banner { HideFirst, ShowAfter, Unchanged };

// A menu screen into the menu scene's main layer, then (optionally) onto the stage.
void switchTo(Screen screen, Banner banner, bool runScene) {
    // Made before anything else is touched: if no layer comes back, the banner, the shown screen
    // and the stage stay as they are, and no menu scene is created for nothing.
    Node* layer = SceneManager::makeScreen(screen);
    if (!layer) return;
    if (banner == Banner::HideFirst) SceneManager::fnHideAdView();
    MainScene* menu = MainScene::SharedMainScene();
    if (!menu) return;
    menu->showLayer(layer);
    // Without this step the layer is only swapped inside the menu scene, so it is seen only if
    // that scene is already on stage.
    if (runScene) SceneManager::go(menu);
    if (banner == Banner::ShowAfter) SceneManager::fnShowAdView();
}

void popUp(Screen screen, Banner banner) {
    // The scene is looked up before the layer is made, so the factory never runs for a dialog that
    // has nowhere to go.
    BaseScene* scene = SceneManager::getBaseScene();
    if (!scene) {
        Log::warn(std::string("no game scene to show ") + SceneManager::screenName(screen) + " in");
        return;
    }
    Node* layer = SceneManager::makeScreen(screen);
    if (!layer) return;
    scene->showPopLayer(layer);
    if (banner == Banner::ShowAfter) SceneManager::fnShowAdView();
}

}  // namespace

void SceneManager::registerScreen(Screen screen, ScreenFactory factory) {
    shared_state::onReset([] { screenTable() = ScreenTable{}; });  // the next run wires its own screens
    // Registering a screen again replaces its earlier factory.
    screenTable().factories[screen] = std::move(factory);
}

bool SceneManager::hasScreen(Screen screen) {
    const auto& factories = screenTable().factories;
    auto it = factories.find(screen);
    // An empty function counts as no screen. The factory is not run here, so a true answer does
    // not promise that makeScreen() returns a layer.
    return it != factories.end() && it->second;
}

Node* SceneManager::makeScreen(Screen screen) {
    ScreenTable& table = screenTable();
    auto it = table.factories.find(screen);
    // The empty function is tested before the call because calling one throws
    // std::bad_function_call.
    Node* layer = it != table.factories.end() && it->second ? it->second() : nullptr;
    // insert().second is true only when the screen was not yet in the set: two requests for an
    // unregistered Store warn once. A layer that was made skips the insert, so a later failure is
    // still reported.
    if (!layer && table.reportedMissing.insert(screen).second)
        Log::warn(std::string("screen not available: ") + screenName(screen));
    return layer;
}

void SceneManager::goLaunch() {
    switchTo(Screen::Launch, Banner::HideFirst, true);
}
void SceneManager::goCover() {
    switchTo(Screen::Cover, Banner::HideFirst, true);
}
void SceneManager::goMenu() {
    switchTo(Screen::Menu, Banner::HideFirst, true);
}
void SceneManager::goCharacter() {
    switchTo(Screen::Character, Banner::ShowAfter, true);
}
void SceneManager::goLevles() {
    switchTo(Screen::Levels, Banner::ShowAfter, true);
}
void SceneManager::goStore() {
    switchTo(Screen::Store, Banner::ShowAfter, true);
}
void SceneManager::goPlay() {
    switchTo(Screen::LoadGame, Banner::HideFirst, false);
}

void SceneManager::showSetting() {
    popUp(Screen::Setting, Banner::Unchanged);
}
void SceneManager::showRecord() {
    popUp(Screen::Record, Banner::ShowAfter);
}
void SceneManager::showQuitePop() {
    popUp(Screen::QuitPop, Banner::ShowAfter);
}
void SceneManager::showStorePop() {
    popUp(Screen::StorePop, Banner::ShowAfter);
}

void SceneManager::showCoins() {
    // With the switch off this returns before popUp, so no layer is made, nothing is logged and
    // the banner stays as it is.
    if (!QoUserAppInfo::ShareUserAppInfo()->status) return;
    popUp(Screen::Coins, Banner::ShowAfter);
}

void SceneManager::showControls() {
    popUp(Screen::Controls, Banner::Unchanged);
}

void SceneManager::hidePop() {
    if (BaseScene* scene = getBaseScene()) scene->hidePopLayer();
}

void SceneManager::showTips(const std::string& text) {
    if (BaseScene* scene = getBaseScene()) scene->showTipsLayer(text);
}

BaseScene* SceneManager::getBaseScene() {
    Scene* running = Director::instance().getRunningScene();
    // During a fade the scene coming in is the one messages and pop-ups belong to.
    if (auto* fade = dynamic_cast<TransitionFade*>(running)) running = fade->getInScene();
    // Null when nothing runs or the scene is not a BaseScene, so callers must check the result.
    return dynamic_cast<BaseScene*>(running);
}

void SceneManager::go(Scene* scene) {
    if (!scene) return;
    Director& director = Director::instance();
    Scene* running = director.getRunningScene();
    if (running == scene) return;
    // A second switch during a fade, such as goMenu() then goStore() within the half second, has
    // already swapped the layer in the incoming menu scene; the fade simply carries on instead of
    // starting over.
    if (auto* fade = dynamic_cast<TransitionFade*>(running); fade && fade->getInScene() == scene) return;
    if (running)
        director.replaceScene(TransitionFade::create(kFadeSeconds, scene));
    else
        director.runWithScene(scene);
}

void SceneManager::fadeInFirst(Scene* scene) {
    // Unlike go(), this does not look for a running scene, so it belongs before any other scene
    // has started.
    if (scene) Director::instance().runWithScene(TransitionFade::create(kFadeSeconds, scene));
}

// ---- the host activity ----

void SceneManager::CallVoidMethod(const std::string& name) {
    HostBridge::current().callVoid(name);
}
int SceneManager::CallIntMethod(const std::string& name) {
    return HostBridge::current().callInt(name);
}
void SceneManager::fnShowAdView() {
    CallVoidMethod("fnSetShowAd");
}
void SceneManager::fnHideAdView() {
    CallVoidMethod("fnSetHideAd");
}
void SceneManager::fnShowPointWall() {
    CallVoidMethod("fnShowPW");
}
void SceneManager::fnScoreThisApp() {
    CallVoidMethod("fnScoreThisApp");
}
void SceneManager::fnShowMoreApps() {
    CallVoidMethod("fnShowMoreApps");
}
int SceneManager::fnGetLang() {
    return CallIntMethod("fnGetLang");
}
int SceneManager::fnIsOnWifi() {
    return CallIntMethod("fnIsWiFi");
}

int SceneManager::fnGetPointWallStatus() {
    // With the switch off the answer is 0 without asking the host.
    if (!QoUserAppInfo::ShareUserAppInfo()->status) return 0;
    return CallIntMethod("fnGetPWStatus");
}
