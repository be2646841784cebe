#pragma once
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

class BaseScene;

// The screens the scene manager can show: menu screens fill the menu scene's main layer,
// dialogs its pop-up layer.
enum class Screen {
    Launch,
    Cover,
    Menu,
    Character,
    Levels,
    Store,
    LoadGame,
    Setting,
    Record,
    QuitPop,
    StorePop,
    Coins,
    Controls,
    Count  // not a screen: how many there are, for walking them all
};

// The only way screens are switched, and the game's calls into the host activity. Every
// switch makes a fresh layer (screens keep nothing between visits).
class SceneManager {
public:
    using ScreenFactory = std::function<engine::Node*()>;

    // ---- screen switches (each fades over to the menu scene when it is not on stage) ----
    static void goLaunch();
    static void goCover();
    static void goMenu();
    static void goCharacter();
    static void goLevles();
    static void goStore();
    static void goPlay();  // the loading screen, inside the menu scene already running

    // ---- pop-ups and messages, addressed to the running scene ----
    static void showSetting();
    static void showRecord();
    static void showQuitePop();
    static void showStorePop();
    static void showCoins();  // only while the profile's shop switch is on
    static void showControls();
    static void hidePop();
    static void showTips(const std::string& text);
    // The running scene as a game scene (during a fade, the one fading in); null before any.
    static BaseScene* getBaseScene();
    // Makes the scene the running scene: nothing if it already is (or is fading in), a
    // 0.5 s fade from the running scene, or a plain start when nothing runs yet.
    static void go(engine::Scene* scene);
    // The first scene of a run, faded in over the same 0.5 s as go() takes from another
    // (from black, as nothing ran before it).
    static void fadeInFirst(engine::Scene* scene);

    // ---- the host activity ----
    static void CallVoidMethod(const std::string& name);
    static int CallIntMethod(const std::string& name);
    static void fnShowAdView();
    static void fnHideAdView();
    static void fnShowPointWall();
    static void fnScoreThisApp();
    static void fnShowMoreApps();
    static int fnGetLang();
    static int fnIsOnWifi();
    static int fnGetPointWallStatus();
    static int fnIsIPad() { return 0; }
    static int fnGetAdHeight() { return fnIsIPad() > 0 ? 40 : 80; }

    // Each screen's layer class registers how it is made; a switch to a screen that has no
    // factory (or whose factory fails) warns the first time and leaves everything as it was.
    static void registerScreen(Screen screen, ScreenFactory factory);
    static bool hasScreen(Screen screen);
    static engine::Node* makeScreen(Screen screen);
    // The screen's layer class, as warnings name it.
    static const char* screenName(Screen screen);
};
