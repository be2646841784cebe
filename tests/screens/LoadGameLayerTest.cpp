/*
 * Steps the loading screen through its ticks in the menu scene and checks the atlases, the text,
 * the bar and the moment the battle takes over. SetUp registers the screen and opens it with
 * goPlay(); the tests then move the clock by frames or seconds, 60 frames to the second. The
 * screen belongs to the menu scene, which is let go when the battle starts, so a test that reads
 * it afterwards must hold a reference. The last two tests call goPlay() again and look at the new
 * screen rather than at the one from SetUp.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/PlayingScene.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/Label.h"
#include "frame/MainScene.h"
#include "frame/SceneManager.h"
#include "game/GameApplication.h"
#include "kit/BaseProgress.h"
#include "screens/LoadGameLayer.h"
#include "tests/support/game/GameTest.h"

using namespace engine;

namespace {

// A node of the menu scene that counts the frames it is given.
class Ticker : public Node {
public:
    // The node comes back autoreleased, so the caller has to add it to a parent or hold it before
    // the pool is emptied.
    static Ticker* create() {
        auto* ticker = new Ticker();
        ticker->init();
        ticker->autorelease();
        return ticker;
    }
    void onEnter() override {
        Node::onEnter();
        schedule("tick", [this](float) { ++ticks; });
    }
    // Read once at the handover and once later; a higher second value would mean the menu scene
    // was still being run.
    int ticks = 0;
};

// The loading screen in the menu scene, on the game's own pages and tables, handing over to
// the battle it builds.
class Loading : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        FileUtils::instance().setResourceRoot(ZEPHRAK_RES_DIR);
        // Must come before goPlay(), which builds the screen through this registration.
        SceneManager::registerScreen(Screen::LoadGame, [] { return LoadGameLayer::create(); });
        h().run(MainScene::SharedMainScene());
        SceneManager::goPlay();
        screen =
            dynamic_cast<LoadGameLayer*>(MainScene::SharedMainScene()->getmainLayer()->getChildren().front());
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // the pointer without a check.
        ASSERT_NE(screen, nullptr);
    }

    // Asks the shared frame cache, not the screen, so it also works after the screen is gone. The
    // result runs from 0 to 6.
    int atlasesLoaded() const {
        int loaded = 0;
        for (const char* atlas : PlayingScene::kBattleAtlases)
            loaded += SpriteFrameCache::instance().isAtlasLoaded(atlas) ? 1 : 0;
        return loaded;
    }

    // Not owned: it lasts as long as the menu scene keeps the screen.
    LoadGameLayer* screen = nullptr;
};

// What the screen shows from one tick to the next.
struct Shown {
    // nowload is the step last begun and haveload the steps counted as done, which the text shows
    // as a share of 6. After the first tick they are 2 and 1: two atlases are in, but the text
    // says 1 / 6, or 16.67%.
    float haveload, nowload;
    const char* text;
    int atlases;
};

TEST_F(Loading, LoadsOneAtlasPerTickShowsThePercentageAndStartsTheBattleAtOnePointFourSeconds) {
    // Step 1 on entry, ticks every 0.2 s (12 frames).
    const std::vector<Shown> timeline{{0, 1, "loading...", 1},     {1, 2, "loading 16.67%", 2},
                                      {2, 3, "loading 33.33%", 3}, {3, 4, "loading 50.00%", 4},
                                      {4, 5, "loading 66.67%", 5}, {5, 6, "loading 83.33%", 6},
                                      {6, 6, "loading 100.00%", 6}};
    EXPECT_NEAR(screen->getproc()->getScaleY(), 0.5f, 1e-6);
    // Seven entries of 12 frames make 84. Frame 0 is checked before any step, because entering the
    // screen already loads the first atlas.
    for (int frame = 0; frame < 84; ++frame) {
        if (frame > 0) h().step();
        // The last atlas came in at frame 60, so the battle can have this level only if it is read
        // at the handover and not while loading.
        if (frame == 78) QoUserAppInfo::ShareUserAppInfo()->nowlevel = 3;  // chosen at 1.3 s
        const Shown& now = timeline[static_cast<size_t>(frame / 12)];
        ASSERT_FLOAT_EQ(screen->gethaveload(), now.haveload) << "frame " << frame;
        ASSERT_FLOAT_EQ(screen->getnowload(), now.nowload) << "frame " << frame;
        ASSERT_EQ(screen->getprogressText()->getString(), now.text) << "frame " << frame;
        ASSERT_EQ(atlasesLoaded(), now.atlases) << "frame " << frame;
        // The bar slides to each new share in 0.1 s.
        if (frame % 12 >= 6) {
            // Checked in the second half of each tick, when the 6-frame slide is over: from frame
            // 18 to 23 the bar must rest at 1 / 6 * 100, about 16.67.
            ASSERT_NEAR(screen->getproc()->getbar()->getPercentage(), now.haveload / 6 * 100, 1e-3)
                << "frame " << frame;
        }
        ASSERT_EQ(PlayingScene::current(), nullptr) << "frame " << frame;
    }
    // Frame 84, the seventh tick: it loads nothing more and starts the battle.
    h().step();  // 1.4 s
    PlayingScene* battle = PlayingScene::current();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getLevel(), 3) << "the level chosen when the battle starts";
    EXPECT_FALSE(MainScene::exists()) << "the menu scene is let go";
    // The battle is current as soon as it is built, but becomes the running scene after the fade.
    h().stepSeconds(0.6);  // the fade
    EXPECT_EQ(h().scene(), battle);
}

TEST_F(Loading, StartsTheBattleOnceAndNothingRunsOnTheReleasedMenuSceneAfterwards) {
    // Without this reference the screen would go with the menu scene, and the checks below would
    // read a freed object.
    RefPtr<LoadGameLayer> kept(screen);
    Ticker* ticker = Ticker::create();
    // Placed in the tips layer, away from the loading screen, so that it tells whether the menu
    // scene as a whole has stopped.
    MainScene::SharedMainScene()->gettipsLayer()->addChild(ticker);
    RefPtr<Ticker> keptTicker(ticker);
    h().stepSeconds(1.4);
    PlayingScene* battle = PlayingScene::current();
    ASSERT_NE(battle, nullptr);
    // A second start would build the battle's actors anew.
    Layer* actors = battle->getPlayerLayer();
    int ticks = ticker->ticks;
    EXPECT_FALSE(kept->isScheduled("updateUI"));

    // Time for fifteen more ticks, any of which would start the battle again if the schedule were
    // still there.
    h().stepSeconds(3);
    EXPECT_EQ(PlayingScene::current(), battle);
    EXPECT_EQ(battle->getPlayerLayer(), actors);
    EXPECT_EQ(h().scene(), battle);
    EXPECT_FALSE(kept->isRunning());
    EXPECT_EQ(ticker->ticks, ticks);
    EXPECT_EQ(kept->getprogressText()->getString(), "loading 100.00%");
    EXPECT_FLOAT_EQ(kept->gethaveload(), 6);
}

TEST_F(Loading, AScreenFrozenUnderADialogGoesOnWhereItStoppedWhenItCloses) {
    SceneManager::registerScreen(Screen::Setting, [] { return Layer::create(); });
    h().stepSeconds(0.3);  // one tick in, 0.1 s to the next
    SceneManager::showSetting();
    // Ten ticks' worth of time, none of which may reach the screen under the dialog.
    h().stepSeconds(2);
    EXPECT_FLOAT_EQ(screen->gethaveload(), 1);
    EXPECT_FLOAT_EQ(screen->getnowload(), 2);
    SceneManager::hidePop();
    // The first entry loads an atlas at once; coming back from the dialog must not do so again.
    EXPECT_FLOAT_EQ(screen->getnowload(), 2) << "no step of its own on coming back";
    // Completes the tick that was cut short: 0.3 s before the dialog and 0.1 s now make 0.4 s, the
    // second tick.
    h().stepSeconds(0.1);
    EXPECT_FLOAT_EQ(screen->gethaveload(), 2);
    EXPECT_FLOAT_EQ(screen->getnowload(), 3);
    // 0.3 + 0.1 + 1.0 gives 1.4 s, with the 2 s under the dialog left out.
    h().stepSeconds(1.0);
    EXPECT_NE(PlayingScene::current(), nullptr) << "1.4 s on the clock of the screen";
}

TEST_F(Loading, ShowsTheTipInThePlayersLanguage) {
    std::vector<Node*> labels = h().findAll([](Node* node) { return dynamic_cast<Label*>(node) != nullptr; });
    // The percentage comes first and the tip second. The casts by index rest on this count and on
    // the filter above.
    ASSERT_EQ(labels.size(), 2u);
    auto* tip = static_cast<Label*>(labels[1]);
    EXPECT_NE(tip->getString().find("100"), std::string::npos) << tip->getString();
    EXPECT_FLOAT_EQ(tip->getDimensions().width, 280);
    EXPECT_LE(tip->getContentSize().width, 280);
    EXPECT_EQ(tip->getOpacity(), 150);
}

// The screen as a player sees it, in each language, left among the build's screens: the tip
// is drawn, whole, inside its 280-point box under the bar.
TEST_F(Loading, LeavesAPictureOfItselfInEachLanguageWithTheTipInItsBox) {
    for (int lang : {0, 1}) {
        // Set before goPlay(), so that the new screen is built in this language.
        QoUserAppInfo::ShareUserAppInfo()->lang = lang;
        SceneManager::goPlay();
        // Two ticks in, at 33.33%, and well short of the handover at 1.4 s.
        h().stepSeconds(0.5);
        const std::string path =
            std::string(ZEPHRAK_SCREENS_DIR) + (lang ? "/loading-zh.png" : "/loading-en.png");
        std::filesystem::create_directories(ZEPHRAK_SCREENS_DIR);
        ASSERT_TRUE(h().screenshot(path));
        std::optional<std::string> bytes = FileUtils::readFile(path);
        ASSERT_TRUE(bytes);
        std::string error;
        std::optional<Image> picture =
            decodeImage({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, error);
        ASSERT_TRUE(picture) << error;
        // Design points to picture rows and columns (the picture is top down).
        Size win = h().winSize();
        float perPoint = static_cast<float>(picture->width) / win.width;
        // Counts the pixels in a box whose green value is above 60. The box is in points with y
        // upwards, so its top edge gives the first row: in a window 480 points high at 2 pixels a
        // point, y 10 to 30 covers rows 900 to 939.
        auto lit = [&](float fromX, float toX, float fromY, float toY) {
            int count = 0;
            for (int y = static_cast<int>((win.height - toY) * perPoint); y < (win.height - fromY) * perPoint;
                 ++y)
                for (int x = static_cast<int>(fromX * perPoint); x < toX * perPoint; ++x)
                    count +=
                        picture->rgba[(static_cast<size_t>(y) * picture->width + x) * 4 + 1] > 60 ? 1 : 0;
            return count;
        };
        auto* tip = static_cast<Label*>(
            h().findAll([](Node* node) { return dynamic_cast<Label*>(node) != nullptr; }).back());
        Rect box = tip->getBoundingBox();
        EXPECT_GT(lit(box.minX(), box.maxX(), box.minY(), box.maxY()), 200) << "the tip is drawn";
        // One point is left free at each side, so smoothed edges on the border do not count as
        // spilling.
        EXPECT_EQ(lit(0, box.minX() - 1, box.minY(), box.maxY()), 0) << "nothing spills left of the box";
        EXPECT_EQ(lit(box.maxX() + 1, win.width, box.minY(), box.maxY()), 0) << "nor right";
        EXPECT_GT(lit(win.width / 2 - 60, win.width / 2 + 60, win.height / 2 - 26, win.height / 2 - 14), 50)
            << "the percentage";
    }
}

// The whole round as the game wires it: the battle of the chosen level on the stage, and
// what the loading screen brought in taken out again when the battle ends.
TEST_F(Loading, TheGamesOwnLoadingScreenHandsOverAndTheBattlesEndDropsWhatItLoaded) {
    // Replaces the registration made in SetUp with the game's own, so goPlay() is called again to
    // use it.
    registerGameScreens();
    QoUserAppInfo::ShareUserAppInfo()->nowlevel = 1;
    SceneManager::goPlay();
    // Loading time plus the fade.
    h().stepSeconds(1.4 + 0.6);
    PlayingScene* playing = PlayingScene::current();
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(h().scene(), playing);
    EXPECT_EQ(playing->getLevel(), 1);
    EXPECT_FALSE(MainScene::exists());
    // The atlases must outlive the loading screen, since the battle draws from them; ending the
    // battle below is what drops them.
    EXPECT_EQ(atlasesLoaded(), 6);

    PlayingScene::reset();
    EXPECT_EQ(atlasesLoaded(), 0);
}

}  // namespace
