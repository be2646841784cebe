/*
 * Checks what tearing down a game's context does to the objects, requests and settings that
 * belonged to it. The cases end a game either by calling Director::purge() or by letting a Harness
 * go out of scope, then compare what died with what was meant to stay. A node that reports from
 * its destructor shows what is still reachable in mid-teardown. Counters and flags declared
 * outside the old game reveal callbacks that outlive it.
 */
#include "engine/services/Context.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/actions/ActionManager.h"
#include "engine/actions/TransformActions.h"
#include "engine/assets/AnimationCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Create.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/NotificationCenter.h"
#include "tests/engine/audio/ToneWav.h"
#include "tests/engine/net/LoopbackServers.h"
#include "tests/support/Harness.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A node that holds a texture and runs `onDeath` from its destructor: what it can still reach
// then is what the teardown left standing.
class WatchedNode : public Node {
public:
    // The callback and texture are filled in after construction, because the constructor takes no
    // arguments. An empty image name leaves the texture null and does not ask the texture cache
    // for anything.
    static WatchedNode* create(const std::string& image, std::function<void()> onDeath) {
        WatchedNode* node = engine::create<WatchedNode>();
        node->onDeath_ = std::move(onDeath);
        if (!image.empty()) node->texture_ = TextureCache::instance().addImage(image);
        return node;
    }
    ~WatchedNode() override {
        // Runs before the members are destroyed, so texture_ is still held while the callback
        // looks around. The test matters because calling an empty std::function throws.
        if (onDeath_) onDeath_();
    }
    Texture* texture() const { return texture_.get(); }

private:
    friend struct engine::Construct;
    WatchedNode() = default;
    RefPtr<Texture> texture_;
    std::function<void()> onDeath_;
};

// Resources from the test fixtures, as every case here loads the small atlas.
struct FixtureResources {
    // Resetting first drops any root or search paths an earlier case set. The destructor resets
    // again, so the fixture paths do not reach the next case.
    FixtureResources() {
        FileUtils::resetForTests();
        FileUtils::instance().setResourceRoot(ZEPHRAK_TEST_FIXTURES);
        FileUtils::instance().setSearchPaths({"atlas"});
    }
    ~FixtureResources() { FileUtils::resetForTests(); }
};

TEST(ContextPurge, WhatATimerStillHoldsIsFreedWhileTheServicesMadeBeforeTheSchedulerStand) {
    FixtureResources resources;
    Harness h;
    h.run(Scene::create());
    // The address is kept only to be compared during the teardown; it is not dereferenced
    // afterwards.
    Context* game = &Context::current();
    bool died = false, sameContext = false, textureStillCached = false;
    size_t listenersSeen = 0;
    const std::string page = FileUtils::instance().fullPathFor("tiny.png");
    ASSERT_FALSE(page.empty());

    // Off the stage, so nothing but the timer's callback keeps it alive; it also has an
    // action running and a touch listener, so it must tell both services as it dies.
    RefPtr<WatchedNode> node = WatchedNode::create("tiny.png", [&] {
        died = true;
        // exists() comes first, so current() is asked only when there is a context to return.
        sameContext = Context::exists() && &Context::current() == game;
        textureStillCached = TextureCache::instance().find(page) != nullptr;
        listenersSeen = TouchDispatcher::instance().listenerCount();
    });
    // Without this check, an image that failed to load would look like a texture cache torn down
    // too early.
    ASSERT_NE(node->texture(), nullptr);
    node->runAction(MoveBy::create(10, {5, 5}));
    TouchDispatcher::instance().addTargetedListener(node, TouchListener::create(), 0);
    // The lambda's copy of the RefPtr is the strong reference under test. Once the local one is
    // cleared and a step has emptied the autorelease pool, the node lives exactly as long as this
    // callback.
    Scheduler::instance().schedule(node, "keep", [keep = node](float) {});
    node = nullptr;
    h.step();
    ASSERT_FALSE(died);

    Director::purge();
    EXPECT_TRUE(died);
    EXPECT_TRUE(sameContext) << "the old context must answer while it is torn down";
    EXPECT_TRUE(textureStillCached) << "the texture cache was made before the scheduler";
    // The count is taken in the derived destructor, before ~Node runs, so the node's own listener
    // is still in it.
    EXPECT_EQ(listenersSeen, 1u) << "the touch dispatcher was made before the scheduler";
}

// Steps frames in wall-clock time, for answers that come from another thread.
bool stepUntil(Harness& h, std::chrono::milliseconds limit, const std::function<bool()>& done) {
    // The steady clock keeps the limit true if the system time changes. done() is asked once more
    // at the end, so an answer delivered by the last step still counts.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        h.step();
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

TEST(ContextPurge, AnAnswerInFlightNeverReachesTheNextGame) {
    testing_net::LoopbackServer server;
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        // The delay keeps this request unanswered while the test purges the game.
        std::this_thread::sleep_for(400ms);
        response.set_content("late", "text/plain");
    });
    server.server().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hi", "text/plain");
    });
    server.start();
    Harness h;
    bool oldAnswered = false, holderFreed = false;
    HttpRequest slow;
    slow.url = server.url("/slow");
    RefPtr<WatchedNode> holder = WatchedNode::create("", [&] { holderFreed = true; });
    HttpClient::instance().send(slow,
                                [&oldAnswered, keep = holder](const HttpResponse&) { oldAnswered = true; });
    holder = nullptr;
    h.step();
    // Proves the request is still in flight; had it already been answered, the purge would have
    // nothing to cancel.
    ASSERT_EQ(HttpClient::instance().pendingCount(), 1u);

    Director::purge();
    EXPECT_TRUE(holderFreed) << "the callback goes with the old game's client";
    bool newAnswered = false;
    HttpRequest hello;
    hello.url = server.url("/hello");
    HttpClient::instance().send(hello, [&](const HttpResponse& r) { newAnswered = r.succeeded; });
    EXPECT_TRUE(stepUntil(h, 10s, [&] { return newAnswered; }));
    // The condition is never true, so this steps for the full 600 ms, longer than the server's 400
    // ms delay. Frames must keep running, or a late answer might have no chance to be delivered.
    stepUntil(h, 600ms, [] { return false; });  // by now the slow answer would have come
    EXPECT_FALSE(oldAnswered);
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
}

TEST(ContextPurge, StopsTheSoundButKeepsWhereFilesComeFromAndHowSoundGoesOut) {
    ScratchDir dir("context-audio");
    // The file lies only under HD, so the short name "audio/theme.wav" resolves only while the
    // search path is kept.
    std::filesystem::create_directories(dir / "HD/audio");
    std::ofstream(dir / "HD/audio/theme.wav", std::ios::binary) << toneWav(0.5);
    AudioEngine::end();
    FileUtils::resetForTests();
    FileUtils::instance().setResourceRoot(dir.path());
    FileUtils::instance().setSearchPaths({"HD"});
    FileUtils::instance().setWritableDir(dir / "writable");
    {
        Harness h;  // silent
        AudioEngine::instance().playBackgroundMusic("audio/theme.wav");
        ASSERT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
        // Shows the output was open, which gives the Closed check after the block its meaning.
        ASSERT_NE(AudioEngine::instance().output(), AudioOutput::Closed);
    }
    AudioEngine& audio = AudioEngine::instance();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.output(), AudioOutput::Closed) << "the old game's output closed with it";
    EXPECT_EQ(audio.record().musicStarts("audio/theme.wav"), 0);
    EXPECT_TRUE(audio.isSilent());
    FileUtils& files = FileUtils::instance();
    EXPECT_EQ(files.resourceRoot(), dir.path());
    EXPECT_EQ(files.writableDir(), dir / "writable");
    audio.playBackgroundMusic("audio/theme.wav");
    EXPECT_EQ(audio.record().musicStarts("audio/theme.wav"), 1) << "found through the kept search paths";
    EXPECT_NE(audio.output(), AudioOutput::Device) << "still silent: no sound device opened";

    Director::purge();
    // The engine was still silent after the first game ended, so the check below shows that end()
    // is what clears it.
    AudioEngine::end();  // ends the kept sound settings too
    EXPECT_FALSE(AudioEngine::instance().isSilent());
    AudioEngine::end();
    FileUtils::resetForTests();
}

TEST(ContextPurge, LeavesNothingOfTheOldGameBehind) {
    FixtureResources resources;
    // Clears what earlier cases left, so that freeing it later cannot distort the live count taken
    // next.
    Director::purge();
    const long objectsBefore = Ref::liveCount();
    int timerCalls = 0, observerCalls = 0, touches = 0;
    {
        Harness h;
        Scene* scene = Scene::create();
        h.run(scene);
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("tiny.plist"));
        SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName("ship_1.png");
        ASSERT_NE(frame, nullptr);
        AnimationCache::instance().addAnimation(Animation::create({frame}, 0.1f), "ship");
        scene->schedule("tick", [&](float) { ++timerCalls; });
        scene->runAction(MoveBy::create(10, {1, 1}));
        NotificationCenter::instance().addObserver(scene, "ping", [&](Ref*) { ++observerCalls; });
        TouchListener* listener = TouchListener::create();
        // Counts the touch and always returns true, so the listener would claim any touch that
        // reached it.
        listener->onBegan = [&](Touch&) { return ++touches > 0; };
        TouchDispatcher::instance().addTargetedListener(scene, listener, 0);
        h.step();
        ASSERT_EQ(timerCalls, 1);
    }
    // Compared before the next Harness exists, since a new game may create objects of its own.
    EXPECT_EQ(Ref::liveCount(), objectsBefore) << "every object of the old game is freed";

    // Gives leftovers every chance to show: a surviving per-frame timer would raise timerCalls
    // from 1 to 4 over three steps, and the ping and touch would raise the other two counters from
    // 0.
    Harness next;
    next.step(3);
    next.post("ping");
    next.touchBegin({10, 10});
    EXPECT_EQ(timerCalls, 1);
    EXPECT_EQ(observerCalls, 0);
    EXPECT_EQ(touches, 0);
    EXPECT_FALSE(SpriteFrameCache::instance().hasSpriteFrame("ship_1.png"));
    EXPECT_EQ(AnimationCache::instance().getAnimation("ship"), nullptr);
    EXPECT_EQ(TextureCache::instance().size(), 0u);
}

}  // namespace
}  // namespace engine
