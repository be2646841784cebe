#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "data/AESUserDefault.h"
#include "data/GameState.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transition.h"
#include "engine/services/NotificationCenter.h"
#include "engine/widgets/Label.h"
#include "frame/AudioManager.h"
#include "frame/GameEvents.h"
#include "frame/HostBridge.h"
#include "frame/LangText.h"
#include "frame/MainScene.h"
#include "frame/SceneManager.h"
#include "game/AppDelegate.h"
#include "screens/LaunchLayer.h"
#include "tests/support/game/BuiltResources.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

// A screen that counts its hooks and ticks a timer while it is on stage.
class CountingScreen : public Layer {
public:
    static CountingScreen* create(const std::string& name) {
        auto* layer = new CountingScreen();
        layer->init();
        layer->setName(name);
        layer->autorelease();
        return layer;
    }
    void onEnter() override {
        Layer::onEnter();
        ++enters;
        schedule("tick", [this](float) { ++ticks; });
    }
    void onExit() override {
        ++exits;
        Layer::onExit();
    }
    int enters = 0, exits = 0, ticks = 0;
};

int countCalls(const DesktopHostBridge& host, const std::string& method) {
    return static_cast<int>(std::count(host.calls().begin(), host.calls().end(), method));
}

class SceneFlow : public GameTest {
protected:
    void launch(Size frame = {720, 1280}) {
        h().director().setFrameSize(frame);
        // Only the launch screen, as the composition root makes it: each case adds the others
        // it needs, or stand-ins for them.
        SceneManager::registerScreen(Screen::Launch, [] { return LaunchLayer::create(); });
        app_ = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        h().step();  // the menu scene takes the stage
    }
    void TearDown() override {
        app_.reset();
        for (Screen screen :
             {Screen::Cover, Screen::Menu, Screen::LoadGame, Screen::Setting, Screen::Record, Screen::Coins})
            SceneManager::registerScreen(screen, nullptr);
        GameTest::TearDown();
    }
    Node* mainScreen() { return MainScene::SharedMainScene()->getmainLayer()->getChildren().front(); }
    std::unique_ptr<AppDelegate> app_;
};

struct GeometryCase {
    Size frame;
    float designHeight;
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.frame.width << " x " << c.frame.height << " pixels";
}

class LaunchGeometry : public SceneFlow, public testing::WithParamInterface<GeometryCase> {};

TEST_P(LaunchGeometry, DesignIs320PointsWideAtDoubleDensity) {
    launch(GetParam().frame);
    Director& d = h().director();
    EXPECT_FLOAT_EQ(d.getWinSize().width, 320);
    EXPECT_NEAR(d.getWinSize().height, GetParam().designHeight, 0.005);
    EXPECT_FLOAT_EQ(d.getContentScaleFactor(), 2.f);
    EXPECT_NEAR(d.getAnimationInterval(), 1.0 / 60, 1e-9);
    EXPECT_EQ(d.getRunningScene(), MainScene::SharedMainScene());
    EXPECT_NE(dynamic_cast<LaunchLayer*>(mainScreen()), nullptr);
    EXPECT_EQ(countCalls(host(), "fnSetHideAd"), 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, LaunchGeometry,
                         testing::Values(GeometryCase{{720, 1280}, 568.89f},
                                         GeometryCase{{480, 800}, 533.33f}));

// The host names its data directory after it has made the application and before it launches
// it (the desktop's --data-dir): the run's store and profile are made there, at the launch.
TEST_F(SceneFlow, TheLaunchMakesTheGameStateInTheDataDirectoryTheHostChose) {
    ASSERT_FALSE(GameState::exists());
    const std::string data = FileUtils::instance().writableDir() + "/chosen";
    app_ = std::make_unique<AppDelegate>();
    FileUtils::instance().setWritableDir(data);
    h().director().setFrameSize({720, 1280});
    SceneManager::registerScreen(Screen::Launch, [] { return LaunchLayer::create(); });
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    ASSERT_TRUE(GameState::exists());
    EXPECT_EQ(AESUserDefault::sharedUserDefault()->settings().path(), data + "/settings.sqlite");
    EXPECT_TRUE(std::filesystem::exists(data + "/settings.sqlite")) << "the first run is on disk";
}

// A stored profile is checked against the game's tables as the launch loads it, with the
// tables found where the game finds them: under the "HD" search path, which the host has not
// set before the launch.
TEST_F(SceneFlow, TheLaunchKeepsTheStoredLevelsWithinTheGamesLists) {
    namespace fs = std::filesystem;
    const fs::path hd = fs::path(FileUtils::instance().downloadDir()) / "HD";
    fs::create_directories(hd);
    fs::create_directory_symlink(fs::path(ZEPHRAK_BUILT_ART) / "config", hd / "config");
    QoUserAppInfo* stored = QoUserAppInfo::ShareUserAppInfo();
    stored->level = 12;
    stored->nowlevel = 7;
    stored->SaveUserAppInfo();
    GameState::destroyCurrent();
    FileUtils::instance().setSearchPaths({});

    launch();
    const QoUserAppInfo* played = QoUserAppInfo::ShareUserAppInfo();
    EXPECT_EQ(played->loaded(), QoUserAppInfo::Loaded::Repaired);
    EXPECT_EQ(played->level, 4);  // five levels a series
    EXPECT_EQ(played->nowlevel, 4);
}

// The texts floating over the running scene now.
std::vector<std::string> floatingTexts() {
    std::vector<std::string> texts;
    for (Node* box : MainScene::SharedMainScene()->gettipsLayer()->getChildren()) {
        for (Node* child : box->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) texts.push_back(label->getString());
        }
    }
    return texts;
}

// A saved game that had to be started again is told once, over the first screen.
TEST_F(SceneFlow, AStoreSetAsideAtLaunchIsToldOnceOnScreen) {
    linkBuiltResources({"strings_en.xml"});
    const std::string store = FileUtils::instance().writableDir() + "/settings.sqlite";
    std::ofstream(store, std::ios::binary) << std::string(8192, 'z');
    launch();
    h().step();
    const std::string told = LangText::LocalString(kProfileResetNotice);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(floatingTexts(), std::vector<std::string>{told});
    h().step(300);
    EXPECT_EQ(floatingTexts(), std::vector<std::string>{});
}

// A second copy of the game on the same data directory says so and saves nothing: the store
// it reads is never made or written.
TEST_F(SceneFlow, ASecondCopyOnTheDataDirectorySaysSoAndSavesNothing) {
    linkBuiltResources({"strings_en.xml"});
    const std::string data = FileUtils::instance().writableDir() + "/owned";
    FileUtils::instance().setWritableDir(data);
    h().director().setFrameSize({720, 1280});
    SceneManager::registerScreen(Screen::Launch, [] { return LaunchLayer::create(); });
    LaunchOptions secondCopy;
    secondCopy.saving = false;
    secondCopy.dataDirInUse = true;
    app_ = std::make_unique<AppDelegate>(secondCopy);
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    h().step(2);
    EXPECT_EQ(floatingTexts(), std::vector<std::string>{LangText::LocalString(kProfileInUseNotice)});
    QoUserAppInfo::ShareUserAppInfo()->addCoins(10);
    EXPECT_FALSE(std::filesystem::exists(data + "/settings.sqlite"));
}

TEST_F(SceneFlow, LaunchScreenWaitsThreeSecondsThenStaysWhenTheUpdateScreenIsMissing) {
    launch();
    int made = 0;
    SceneManager::registerScreen(Screen::Cover, [&made] {
        ++made;
        return CountingScreen::create("cover");
    });
    h().stepSeconds(2.9);
    EXPECT_EQ(made, 0);
    h().stepSeconds(0.2);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(mainScreen()->getName(), "cover");

    // Without a factory the switch logs and leaves the screen as it is.
    SceneManager::registerScreen(Screen::Cover, nullptr);
    SceneManager::goCover();
    EXPECT_EQ(mainScreen()->getName(), "cover");
}

TEST_F(SceneFlow, GoOnTheRunningSceneDoesNothingAndGoPlayOnlySwapsTheMainLayer) {
    launch();
    SceneManager::go(MainScene::SharedMainScene());
    h().step();
    EXPECT_EQ(h().director().getRunningScene(), MainScene::SharedMainScene());  // no fade began

    SceneManager::registerScreen(Screen::LoadGame, [] { return CountingScreen::create("loading"); });
    SceneManager::goPlay();
    h().step();
    EXPECT_EQ(h().director().getRunningScene(), MainScene::SharedMainScene());
    EXPECT_EQ(MainScene::SharedMainScene()->getmainLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(mainScreen()->getName(), "loading");
    EXPECT_EQ(countCalls(host(), "fnSetHideAd"), 2);
}

TEST_F(SceneFlow, TwoFloatingMessagesEachVanishOnePointEightSecondsAfterAppearing) {
    launch();
    Node* tips = MainScene::SharedMainScene()->gettipsLayer();
    SceneManager::showTips("first");
    h().step(18);  // 0.3 s
    SceneManager::showTips("second");
    EXPECT_EQ(tips->getChildrenCount(), 2u);
    float startY = tips->getChildren()[1]->getPositionY();
    h().step(108 - 18 - 1);
    EXPECT_EQ(tips->getChildrenCount(), 2u);
    h().step(1);  // 1.8 s after the first
    EXPECT_EQ(tips->getChildrenCount(), 1u);
    EXPECT_GT(tips->getChildren()[0]->getPositionY(), startY);  // the second has floated up
    h().step(17);
    EXPECT_EQ(tips->getChildrenCount(), 1u);
    h().step(1);
    EXPECT_EQ(tips->getChildrenCount(), 0u);
}

TEST_F(SceneFlow, PopUpFreezesTheScreenBelowOnceAndClosingUnfreezesItOnce) {
    launch();
    CountingScreen* screen = CountingScreen::create("screen");
    MainScene::SharedMainScene()->showLayer(screen);
    SceneManager::registerScreen(Screen::Setting, [] { return CountingScreen::create("settings"); });
    SceneManager::registerScreen(Screen::Record, [] { return CountingScreen::create("records"); });
    h().step(5);
    EXPECT_EQ(screen->ticks, 5);

    SceneManager::showSetting();
    SceneManager::showRecord();  // replaces the first pop-up: the screen is not frozen again
    h().step(5);
    EXPECT_FALSE(screen->isRunning());
    EXPECT_EQ(screen->exits, 1);
    EXPECT_EQ(screen->ticks, 5);
    EXPECT_EQ(MainScene::SharedMainScene()->getpopLayer()->getChildrenCount(), 1u);

    SceneManager::hidePop();
    SceneManager::hidePop();  // nothing shown: the screen is not entered twice
    h().step(5);
    EXPECT_TRUE(screen->isRunning());
    EXPECT_EQ(screen->enters, 2);
    EXPECT_EQ(screen->ticks, 10);
}

TEST_F(SceneFlow, CoinShopNeedsTheShopSwitch) {
    launch();
    int made = 0;
    SceneManager::registerScreen(Screen::Coins, [&made] {
        ++made;
        return CountingScreen::create("coins");
    });
    QoUserAppInfo::ShareUserAppInfo()->status = false;
    size_t callsBefore = host().calls().size();
    SceneManager::showCoins();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(host().calls().size(), callsBefore);  // not even the banner
    QoUserAppInfo::ShareUserAppInfo()->status = true;
    SceneManager::showCoins();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(host().isBannerShown());
}

TEST_F(SceneFlow, BackgroundStopsTimeAndTellsTheGameForegroundResumes) {
    launch();
    int heard = 0;
    Node* listener = Node::create();
    NotificationCenter::instance().addObserver(listener, kEnterBackgroundNotification,
                                               [&](Ref*) { ++heard; });
    int checksBefore = app_->statusChecksRun();
    app_->applicationDidEnterBackground();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(h().director().isAnimating());
    app_->applicationWillEnterForeground();
    EXPECT_TRUE(h().director().isAnimating());
    h().step(6);  // a new status check 0.1 s later
    EXPECT_EQ(app_->statusChecksRun(), checksBefore + 1);
    NotificationCenter::instance().removeAllObservers(listener);
}

TEST_F(SceneFlow, ForegroundResumesTheMusicOnlyWhileTheMusicSwitchIsOn) {
    launch();
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    AudioEngine& audio = AudioEngine::instance();
    profile->music = true;
    AudioManager::playBgMusic("game_bg5");
    const std::string track = AudioManager::GetMusicFile("game_bg5");

    app_->applicationDidEnterBackground();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    app_->applicationWillEnterForeground();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.backgroundMusic(), track);
    EXPECT_EQ(timesPlayed("game_bg5"), 1);  // resumed where it was, not started again

    // Switched off while away: the paused track stays silent.
    app_->applicationDidEnterBackground();
    profile->music = false;
    app_->applicationWillEnterForeground();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(timesPlayed("game_bg5"), 1);
}

}  // namespace
