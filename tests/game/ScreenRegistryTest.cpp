// Every screen the scene manager knows, against the factories the game's application
// registers: a screen without one cannot be shown.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "frame/MainScene.h"
#include "frame/SceneManager.h"
#include "game/GameApplication.h"
#include "tests/screens/ScreenStage.h"

using namespace engine;

namespace {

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

TEST_F(ScreenRegistry, EveryScreenHasAFactoryThatMakesIt) {
    for (int i = 0; i < static_cast<int>(Screen::Count); ++i) {
        const Screen screen = static_cast<Screen>(i);
        const char* name = SceneManager::screenName(screen);
        ASSERT_TRUE(SceneManager::hasScreen(screen)) << name << " has no factory";
        EXPECT_NE(SceneManager::makeScreen(screen), nullptr) << name << "'s factory makes nothing";
    }
}

// A screen a build left out (here the two dialogs, taken away again) cannot be shown: asking
// for it warns once and leaves the stage as it was.
struct Missing {
    Screen screen;
    void (*askFor)();
};

TEST_F(ScreenRegistry, AskingForAScreenWithNoFactoryWarnsOnceAndLeavesTheStageAsItWas) {
    const Missing leftOut[] = {{Screen::Setting, SceneManager::showSetting},
                               {Screen::QuitPop, SceneManager::showQuitePop}};
    for (const Missing& missing : leftOut)
        SceneManager::registerScreen(missing.screen, nullptr);
    SceneManager::goMenu();
    h().step();
    MainScene* menu = MainScene::SharedMainScene();
    ASSERT_EQ(h().scene(), menu);
    Node* shown = menu->getmainLayer()->getChildren().front();
    for (const Missing& missing : leftOut) {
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
