#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Application.h"
#include "frame/ControlsSetup.h"
#include "host/desktop/GameSession.h"
#include "tests/host/ListeningLayer.h"
#include "tests/support/ScratchDir.h"

namespace host {
namespace {

// A stand-in game, launched and driven exactly as the real one will be.
class RecordingApplication : public engine::Application {
public:
    struct Record {
        engine::Size frameAtLaunch;
        int32_t firstDraw = -1;
        int updates = 0;
        int backgrounds = 0, foregrounds = 0;
        std::vector<Heard> heard;
    };

    // Keeps a reference to the record, which must outlive the application; the fixture's member
    // does, since a session local to a test body is destroyed first.
    explicit RecordingApplication(Record& record, bool launches = true)
        : record_(record), launches_(launches) {}

    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::Director::instance();
        record_.frameAtLaunch = director.getFrameSize();
        // Drawn before the scene is built, so that nothing in this method takes a number from the
        // seeded generator first.
        record_.firstDraw = engine::Random::shared().next();
        // The width is fixed at 320 and the height follows the frame's shape: 450 x 800 gives 320
        // * 800 / 450, about 569.
        director.setDesignResolutionSize(320,
                                         320 * record_.frameAtLaunch.height / record_.frameAtLaunch.width,
                                         engine::ResolutionPolicy::NoBorder);
        engine::Scene* scene = engine::Scene::create();
        auto* layer = ListeningLayer::create(&record_.heard);
        layer->schedule("count", [this](float) { ++record_.updates; });
        scene->addChild(layer);
        director.runWithScene(scene);
        // The scene is already running when a launch is refused, so the return value alone tells
        // the session of the refusal.
        return launches_;
    }
    void applicationDidEnterBackground() override {
        ++record_.backgrounds;
        engine::Director::instance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++record_.foregrounds;
        engine::Director::instance().startAnimation();
    }

private:
    Record& record_;
    bool launches_;
};

class HostFrameLoop : public testing::Test {
protected:
    void SetUp() override { engine::Log::setLevel(engine::LogLevel::Off); }

    // The seed of 7 is relied on by the test that compares the game's first draw with Random(7).
    Options headless(uint64_t frames) {
        Options options;
        options.headless = true;
        options.frames = frames;
        options.seed = 7;
        return options;
    }

    bool launch(GameSession& session, bool launches = true) {
        return session.launch({450, 800}, std::make_unique<engine::NullRenderer>(),
                              std::make_unique<RecordingApplication>(record, launches));
    }

    // Steps until the session says the run is over; how many steps it took.
    static int runToEnd(GameSession& session) {
        int steps = 0;
        // The step that runs the last frame already returns false and is not counted by the loop,
        // hence the one added below: 119 steps say true and the 120th ends the run. The limit
        // keeps a session that never ends from hanging the test.
        while (session.step() && steps < 100000)
            ++steps;
        return steps + 1;
    }

    RecordingApplication::Record record;
};

TEST_F(HostFrameLoop, LaunchesWithTheFrameAndTheSeedThenRunsExactlyNFrames) {
    GameSession session(headless(120));
    ASSERT_TRUE(launch(session));
    EXPECT_EQ(record.frameAtLaunch, (engine::Size{450, 800}));
    EXPECT_EQ(record.firstDraw, engine::Random(7).next());
    EXPECT_EQ(engine::Director::instance().getAnimationInterval(), 1.0 / 60.0);

    EXPECT_EQ(runToEnd(session), 120);
    EXPECT_EQ(session.framesRun(), 120u);
    EXPECT_EQ(record.updates, 120);
    // A step after the end must run no further frame, which the unchanged count confirms.
    EXPECT_FALSE(session.step());  // and stays over
    EXPECT_EQ(session.framesRun(), 120u);
    EXPECT_TRUE(session.finish());
}

// The game always gets a portrait frame: a wide or square window no longer makes a short,
// zoomed-in play field (the picture is shown between bars instead).
TEST_F(HostFrameLoop, AWideWindowGivesTheGameAPortraitFrame) {
    GameSession session(headless(1));
    ASSERT_TRUE(session.launch({800, 500}, std::make_unique<engine::NullRenderer>(),
                               std::make_unique<RecordingApplication>(record)));
    // The height of 500 is kept and the width is cut from 800 to 333. The design height is then
    // 320 * 500 / 333, about 480.48, which is why the check for 480 allows half a point.
    EXPECT_EQ(record.frameAtLaunch, (engine::Size{333, 500}));
    EXPECT_EQ(session.framePixels(), (engine::Size{333, 500}));
    EXPECT_NEAR(engine::Director::instance().getWinSize().height, 480, 0.5);
}

TEST_F(HostFrameLoop, ARefusedLaunchIsReported) {
    GameSession session(headless(10));
    EXPECT_FALSE(launch(session, false));
}

TEST_F(HostFrameLoop, AGameThatEndsItselfEndsTheRun) {
    Options options = headless(1000);
    // Without a frame limit, nothing but the game's own end() can stop this run.
    options.frames.reset();
    GameSession session(options);
    ASSERT_TRUE(launch(session));
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(session.step());
    engine::Director::instance().end();
    // The end is noticed at the next step, which returns false without running a frame, so the
    // count stays at 30.
    EXPECT_FALSE(session.step());
    EXPECT_EQ(session.framesRun(), 30u);
}

TEST_F(HostFrameLoop, ScriptEventsReachTheGameAtTheirFrames) {
    // The two moves in frame 5 must both arrive, in the order written, rather than being merged
    // into the last one.
    InputScript script = parseInputScript(
        "1 down 10 20\n"
        "5 move 15 25\n"
        "5 move 16 26\n"
        "9 up 16 26\n"
        "12 back\n"
        "13 menu\n"
        "40 down 1 1  # after the last frame: never happens\n");
    ASSERT_TRUE(script.ok()) << script.error;
    GameSession session(headless(20), script);
    ASSERT_TRUE(launch(session));
    runToEnd(session);

    // Each event arrives once the frames before it have run, before the next one starts (the
    // game's first scene takes the stage in frame 1, so that is the earliest anything hears).
    std::vector<Heard> expected = {{"down", 1, {10, 20}}, {"move", 5, {15, 25}}, {"move", 5, {16, 26}},
                                   {"up", 9, {16, 26}},   {"back", 12, {}},      {"menu", 13, {}}};
    EXPECT_EQ(record.heard, expected);
}

TEST_F(HostFrameLoop, BackgroundAndForegroundAreHeardOnceEachAndTimeStandsStill) {
    GameSession session(headless(100));
    ASSERT_TRUE(launch(session));
    for (int i = 0; i < 10; ++i)
        session.step();

    session.enterBackground();
    session.enterBackground();  // focus lost, then minimised: one change
    EXPECT_TRUE(session.inBackground());
    // In the background a step still returns true, since the run is not over, but it neither runs
    // a frame nor counts one towards the limit of 100.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(session.step());
    EXPECT_EQ(session.framesRun(), 10u);
    EXPECT_EQ(record.updates, 10);

    session.enterForeground();
    session.enterForeground();
    for (int i = 0; i < 5; ++i)
        session.step();
    EXPECT_EQ(record.backgrounds, 1);
    EXPECT_EQ(record.foregrounds, 1);
    // Ten frames before the pause and five after it; the ten steps in between left no trace.
    EXPECT_EQ(session.framesRun(), 15u);
}

// A recording keeps where the application left and came back, and its replay leaves and comes
// back there by itself, so the game stands still for the same frames.
TEST_F(HostFrameLoop, ARecordingKeepsTheFocusChangesAndItsReplayMakesThem) {
    engine::ScratchDir dir("session");
    Options options = headless(30);
    options.recordFile = dir / "run.txt";
    {
        GameSession session(options);
        ASSERT_TRUE(launch(session));
        for (int i = 0; i < 10; ++i)
            session.step();
        session.enterBackground();
        session.step();
        session.enterForeground();
        runToEnd(session);
        ASSERT_TRUE(session.finish());
    }
    Replay replay = loadReplay(dir / "run.txt");
    ASSERT_TRUE(replay.ok()) << replay.error;
    EXPECT_EQ(replay.focusChanges, (std::vector<Replay::FocusChange>{{.frame = 10, .background = true},
                                                                     {.frame = 10, .background = false}}));
    EXPECT_EQ(replay.endFrame, 30u);
    EXPECT_EQ(replay.seed, 7u);

    record = {};
    Options again = headless(1000);
    again.seed.reset();
    playBack(replay, again);
    again.replayFile = dir / "run.txt";
    GameSession session(again, {}, replay);
    ASSERT_TRUE(launch(session));
    EXPECT_EQ(record.firstDraw, engine::Random(7).next());
    runToEnd(session);
    EXPECT_TRUE(session.finish());
    EXPECT_EQ(session.replayProblem(), "");
    EXPECT_EQ(session.framesRun(), 30u);
    EXPECT_EQ(record.backgrounds, 1);
    EXPECT_EQ(record.foregrounds, 1);
}

// The controls are recorded as they were when the recording began (the record's controls.ini),
// and a change made while it went on (as the controls screen makes one) at its frame: the
// replay, in a directory whose controls.ini says otherwise, plays on the recorded controls and
// makes the change at its frame, leaving its own controls.ini as it was.
TEST_F(HostFrameLoop, ARecordingKeepsItsControlsAndTheirChangesAndItsReplayPlaysOnThem) {
    engine::ScratchDir dir("session");
    std::filesystem::create_directories(dir / "rec");
    std::filesystem::create_directories(dir / "play");
    std::ofstream(dir / "rec/controls.ini") << "[keys]\nbomb = B\n[pad]\ndead_zone = 0.5\n"
                                               "[pointer]\ndrag_offset = 0 40\n";
    const std::string theirs = "[keys]\nbomb = N\n[pointer]\ndrag_offset = none\n";
    std::ofstream(dir / "play/controls.ini") << theirs;

    Options options = headless(30);
    options.dataDir = dir / "rec";
    options.recordFile = dir / "run.txt";
    ControlBindings started, changed;
    {
        GameSession session(options);
        ASSERT_TRUE(launch(session));
        started = session.controls().bindings();
        for (int i = 0; i < 10; ++i)
            session.step();
        ASSERT_NE(ControlsSetup::current(), nullptr);
        ASSERT_TRUE(ControlsSetup::current()->bindKey(BindableAction::Bomb, "K"));
        ControlsSetup::current()->setDeadZone(0.125f);
        changed = session.controls().bindings();
        runToEnd(session);
        ASSERT_TRUE(session.finish());
    }
    ASSERT_EQ(started.deadZone, 0.5f);
    ASSERT_EQ(started.dragOffset, (engine::Vec2{0, 40}));
    Replay replay = loadReplay(dir / "run.txt");
    ASSERT_TRUE(replay.ok()) << replay.error;
    EXPECT_EQ(replay.controls, started);
    // Each change is kept as it came: the key, then the dead zone.
    ASSERT_EQ(replay.controlsChanges.size(), 2u);
    EXPECT_EQ(replay.controlsChanges[0].frame, 10u);
    EXPECT_EQ(replay.controlsChanges[1].controls, changed);

    Options again = headless(1000);
    again.seed.reset();
    again.dataDir = dir / "play";
    playBack(replay, again);
    again.replayFile = dir / "run.txt";
    GameSession session(again, {}, replay);
    ASSERT_TRUE(launch(session));
    EXPECT_EQ(session.controls().bindings(), started);
    while (session.framesRun() < 10)
        ASSERT_TRUE(session.step());
    EXPECT_EQ(session.controls().bindings(), started);
    session.step();
    EXPECT_EQ(session.controls().bindings(), changed);
    runToEnd(session);
    EXPECT_TRUE(session.finish());
    EXPECT_EQ(engine::FileUtils::readFile(dir / "play/controls.ini").value_or(""), theirs);
}

// A stand-in game that, like the battle, puts a panel up as it goes to the background.
class PanelApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::Director::instance();
        director.setDesignResolutionSize(320,
                                         320 * director.getFrameSize().height / director.getFrameSize().width,
                                         engine::ResolutionPolicy::NoBorder);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::ColorLayer::create({0, 0, 0, 255}));
        panel = engine::ColorLayer::create({255, 255, 255, 255});
        panel->setVisible(false);
        scene->addChild(panel);
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        panel->setVisible(true);
        engine::Director::instance().stopAnimation();
    }
    void applicationWillEnterForeground() override { engine::Director::instance().startAnimation(); }

    engine::ColorLayer* panel = nullptr;  // a child of the scene
};

// Out of focus the game stands still but its window is still seen: it goes on being drawn,
// with the panel the game put up at once. A hidden window is not drawn until it is shown.
TEST_F(HostFrameLoop, TheBackgroundStandsStillButIsDrawnUntilTheWindowIsHidden) {
    GameSession session(headless(100));
    auto renderer = std::make_unique<engine::OffscreenRenderer>(450, 800);
    engine::OffscreenRenderer& picture = *renderer;
    auto application = std::make_unique<PanelApplication>();
    PanelApplication& game = *application;
    ASSERT_TRUE(session.launch({450, 800}, std::move(renderer), std::move(application)));
    auto middle = [&picture] { return picture.pixelAt(225, 400); };
    for (int i = 0; i < 3; ++i)
        session.step();
    EXPECT_EQ(middle(), (engine::Color4B{0, 0, 0, 255}));

    session.enterBackground();  // focus lost
    EXPECT_TRUE(session.step());
    EXPECT_EQ(session.framesRun(), 3u);
    EXPECT_EQ(middle(), (engine::Color4B{255, 255, 255, 255})) << "the panel is not seen";
    game.panel->setColor({0, 0, 255});
    session.step();
    EXPECT_EQ(middle(), (engine::Color4B{0, 0, 255, 255})) << "the window is no longer drawn";

    session.setHidden(true);  // minimised
    game.panel->setColor({255, 0, 0});
    session.step();
    EXPECT_EQ(middle(), (engine::Color4B{0, 0, 255, 255})) << "a hidden window was drawn";
    session.setHidden(false);  // shown again, still out of focus
    session.redraw();
    EXPECT_EQ(middle(), (engine::Color4B{255, 0, 0, 255}));

    session.enterForeground();
    session.step();
    EXPECT_EQ(session.framesRun(), 4u);
}

TEST_F(HostFrameLoop, WithoutASeedTheRunSaysWhichOneItUsed) {
    Options options = headless(1);
    options.seed.reset();
    GameSession session(options);
    ASSERT_TRUE(launch(session));
    // The seed the session reports must be the one it really used, so that a run can be repeated
    // from it.
    EXPECT_EQ(record.firstDraw, engine::Random(session.seed()).next());
}

TEST(HostRunSummary, CountsFramesInTheRightNumberAndTheWholeRunsTime) {
    // One frame is a sixtieth of a second and prints as 0.0, while 1200 frames make 20.0. The wall
    // time is rounded to three places, 0.0849 to 0.085, and zero frames take the plural.
    EXPECT_EQ(runSummary(1, 0.0849, 7), "zephrak: 1 frame (0.0 s of game time) in 0.085 s, seed 7");
    EXPECT_EQ(runSummary(1200, 0.18, 42), "zephrak: 1200 frames (20.0 s of game time) in 0.180 s, seed 42");
    EXPECT_EQ(runSummary(0, 0.05, 1), "zephrak: 0 frames (0.0 s of game time) in 0.050 s, seed 1");
}

}  // namespace
}  // namespace host
