// Every screen the scene manager knows, against the factories the game's application
// registers: a screen without one cannot be shown, so only the ones listed here may lack it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "frame/MainScene.h"
#include "frame/SceneManager.h"
#include "game/GameApplication.h"
#include "tests/screens/ScreenStage.h"

using namespace engine;

namespace {

// The screens the game cannot show yet, each with the switch a player reaches it by. Asking
// for one warns (once) and leaves the stage as it was. When a screen's layer is registered,
// take it off this list: the registry test fails until then.
struct Missing {
    Screen screen;
    void (*askFor)();
};
const Missing kNotMadeYet[] = {
    {Screen::Setting, SceneManager::showSetting},
    {Screen::QuitPop, SceneManager::showQuitePop},
};

bool listedAsMissing(Screen screen) {
    return std::any_of(std::begin(kNotMadeYet), std::end(kNotMadeYet),
                       [screen](const Missing& m) { return m.screen == screen; });
}

class ScreenRegistry : public ScreenStage {
protected:
    void SetUp() override {
        ScreenStage::SetUp();
        // Only what the application itself registers.
        for (int i = 0; i < static_cast<int>(Screen::Count); ++i)
            SceneManager::registerScreen(static_cast<Screen>(i), nullptr);
        application_ = createGameApplication({});
    }

    std::unique_ptr<engine::Application> application_;
};

TEST_F(ScreenRegistry, EveryScreenButTheListedOnesHasAFactoryThatMakesIt) {
    for (int i = 0; i < static_cast<int>(Screen::Count); ++i) {
        const Screen screen = static_cast<Screen>(i);
        const char* name = SceneManager::screenName(screen);
        if (listedAsMissing(screen)) {
            EXPECT_FALSE(SceneManager::hasScreen(screen))
                << name << " is registered now: take it off the list";
            continue;
        }
        ASSERT_TRUE(SceneManager::hasScreen(screen)) << name << " has no factory";
        EXPECT_NE(SceneManager::makeScreen(screen), nullptr) << name << "'s factory makes nothing";
    }
}

TEST_F(ScreenRegistry, AskingForAListedScreenWarnsOnceAndLeavesTheStageAsItWas) {
    SceneManager::goMenu();
    h().step();
    MainScene* menu = MainScene::SharedMainScene();
    ASSERT_EQ(h().scene(), menu);
    Node* shown = menu->getmainLayer()->getChildren().front();
    for (const Missing& missing : kNotMadeYet) {
        const char* name = SceneManager::screenName(missing.screen);
        const int problems = Log::problemCount();
        missing.askFor();
        h().stepSeconds(0.6);  // as long as a fade would take
        EXPECT_EQ(Log::problemCount(), problems + 1) << name << " is reported";
        EXPECT_EQ(h().scene(), menu) << name;
        ASSERT_EQ(menu->getmainLayer()->getChildren().size(), 1u) << name;
        EXPECT_EQ(menu->getmainLayer()->getChildren().front(), shown) << name;
        EXPECT_TRUE(menu->getpopLayer()->getChildren().empty()) << name;

        missing.askFor();
        EXPECT_EQ(SceneManager::makeScreen(missing.screen), nullptr) << name;
        EXPECT_EQ(Log::problemCount(), problems + 1) << name << " is reported once";
    }
}

}  // namespace
