#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

struct TimerCase {
    const char* name;
    // In seconds; zero means every frame.
    float interval;
    int repeat;
    // Seconds before the first call. When set, it takes the place of the first interval and is not
    // added to it.
    float delay;
    std::vector<int> callFrames;  // frames (1-based) on which the timer fires, within 130
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in TimerCase's namespace; a
// failure then shows the case's name.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerFiring : public testing::TestWithParam<TimerCase> {};

TEST_P(TimerFiring, FiresOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    std::vector<int> fired;
    // Captured by reference: the callback reads whatever frame the loop below has reached.
    int frame = 0;
    scene->schedule("t", [&](float) { fired.push_back(frame); },
                    {.interval = c.interval, .repeat = c.repeat, .delay = c.delay});
    for (frame = 1; frame <= 130; ++frame)
        h.step();
    // Comparing the whole list also catches extra calls up to frame 130, after a limited timer
    // should have stopped.
    EXPECT_EQ(fired, c.callFrames);
}

// DelayThenInterval shows the delay rule: 1.0 s gives the first call on frame 60, and 0.5 s more
// gives frame 90.
INSTANTIATE_TEST_SUITE_P(Timers, TimerFiring,
                         testing::Values(
                             // repeat n calls n + 1 times, the first one interval after scheduling
                             TimerCase{"IntervalRepeat2", 0.5f, 2, 0, {30, 60, 90}},
                             TimerCase{"RepeatForever", 1.0f, Scheduler::kRepeatForever, 0, {60, 120}},
                             TimerCase{"DelayThenInterval", 0.5f, 1, 1.0f, {60, 90}},
                             TimerCase{"OnceAfterDelay", 0, 0, 0.2f, {12}},
                             TimerCase{"EveryFrameThreeTimes", 0, 2, 0, {1, 2, 3}},
                             TimerCase{"OnceWithoutDelayRunsNextFrame", 0, 0, 0, {1}}),
                         [](const testing::TestParamInfo<TimerCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // suffixes, so the case names must be written that way and be unique.
                             return std::string(param.param.name);
                         });

TEST(SchedulerOrder, UpdatesByPriorityThenSchedulingOrderThenTimers) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    std::vector<std::string> calls;
    // Each node joins the running scene at once, since a target off stage would get no calls.
    auto make = [&](const char* name) {
        Node* node = Node::create();
        node->setName(name);
        scene->addChild(node);
        return node;
    };
    auto& scheduler = Scheduler::instance();
    Node* a = make("a");
    Node* b = make("b");
    Node* c = make("c");
    Node* d = make("d");
    // Scheduled before everything else yet expected last: all updates run ahead of the timers,
    // whatever the scheduling order.
    scheduler.schedule(d, "timer", [&](float) { calls.push_back("d-timer"); });
    scheduler.scheduleUpdate(a, 5, [&](float) { calls.push_back("a5"); });
    scheduler.scheduleUpdate(b, 0, [&](float) { calls.push_back("b0"); });
    scheduler.scheduleUpdate(c, 0, [&](float) { calls.push_back("c0"); });
    scheduler.scheduleUpdate(d, -3, [&](float) { calls.push_back("d-3"); });
    h.step();
    // Lower priority runs first, so d at -3 leads although it was scheduled last. The tie at 0
    // falls to b, scheduled before c, and a at 5 comes after both.
    EXPECT_EQ(calls, (std::vector<std::string>{"d-3", "b0", "c0", "a5", "d-timer"}));
}

TEST(SchedulerSafety, CallbacksMayUnscheduleAndScheduleDuringATick) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    int secondCalls = 0, lateCalls = 0, firstCalls = 0;
    // Scheduled before the second node's timer, so it runs first and can cancel an entry still
    // waiting in the same tick.
    first->schedule("go", [&](float) {
        ++firstCalls;
        second->unscheduleAllCallbacks();  // a later entry of this very tick
        first->unschedule("go");           // itself
        first->schedule("late", [&](float) { ++lateCalls; });
    });
    second->schedule("go", [&](float) { ++secondCalls; });
    h.step();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(lateCalls, 0);  // added during the tick: starts next tick
    h.step(2);
    EXPECT_EQ(firstCalls, 1);
    // Two steps, two calls: the late timer runs on each tick after the one that created it.
    EXPECT_EQ(lateCalls, 2);
}

// Removes itself from the stage in its own update step; under AddressSanitizer this fails
// if anything touches the node after the callback.
class SelfRemover : public Node {
public:
    static SelfRemover* create(int* deaths, int* updates) {
        auto* node = new SelfRemover(deaths, updates);
        node->autorelease();
        return node;
    }
    // The only place deaths grows, so the count tells exactly how many nodes were freed.
    ~SelfRemover() override { ++*deaths_; }
    void update(float) override {
        ++*updates_;
        removeFromParent();
        setPosition(1, 1);  // still alive here: the scheduler holds it for the callback
    }

private:
    SelfRemover(int* deaths, int* updates) : deaths_(deaths), updates_(updates) {}
    // Both counters belong to the test and must outlive the nodes.
    int* deaths_;
    int* updates_;
};

TEST(SchedulerSafety, NodeRemovingItselfInItsUpdateIsFreedAfterTheCallback) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    int deaths = 0, updates = 0;
    // Three nodes, so entries vanish while others are still due in the same tick; three updates in
    // total show that none was skipped or run twice.
    for (int i = 0; i < 3; ++i) {
        auto* node = SelfRemover::create(&deaths, &updates);
        scene->addChild(node);
        node->scheduleUpdate();
    }
    h.step(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // No update unscheduled anything itself, so leaving the scene has to be enough to drop the
    // entries.
    EXPECT_EQ(Scheduler::instance().entryCount(), 0u);
}

TEST(SchedulerSafety, TimerOfADestroyedNonNodeTargetNeverRuns) {
    Harness h;
    // A plain object that forgot to unschedule: the scheduler sees it is gone.
    struct Plain : Ref {};
    // Starts with one reference, held by the test. The release below ends the object's life, so
    // the scheduler must not be keeping it alive.
    auto* plain = new Plain();
    int calls = 0;
    Scheduler::instance().schedule(plain, "t", [&](float) { ++calls; });
    h.step();
    plain->release();
    h.step(3);
    EXPECT_EQ(calls, 1);
    // The stale entry is dropped as well, not just skipped on each tick.
    EXPECT_EQ(Scheduler::instance().entryCount(), 0u);
}

TEST(SchedulerSafety, UnschedulingATargetThatOnlyItsOwnTimersHoldFreesIt) {
    Harness h;
    RefPtr<Node> node = Node::create();
    WeakRef<Node> watch(node.get());
    node->schedule("a", [keep = node](float) {});
    node->schedule("b", [keep = node](float) {});
    Node* held = node.get();
    node = nullptr;
    h.step();  // the pool has let go: the callbacks alone keep it
    ASSERT_NE(watch.get(), nullptr);
    // Dropping the callbacks frees the node, whose destructor unschedules it once more.
    held->unscheduleAllCallbacks();
    EXPECT_EQ(watch.get(), nullptr);
    h.step();
    EXPECT_EQ(Scheduler::instance().entryCount(), 0u);
}

TEST(SchedulerPause, PausedTargetKeepsItsRemainingTime) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    std::vector<uint64_t> fired;
    scene->scheduleOnce(
        "once", [&](float) { fired.push_back(h.frame()); }, 1.0f);
    // 40 of the timer's 60 frames pass before the pause, leaving 20 to run after the resume.
    h.step(40);
    scene->pause();
    h.step(100);
    EXPECT_TRUE(fired.empty());
    scene->resume();
    h.step(30);
    // Stops the test here on a wrong count, so the index below cannot run past the end.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], 40u + 100u + 20u);
}

TEST(SchedulerPause, ReschedulingAKeyReplacesTheTimer) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    int old = 0, fresh = 0;
    scene->schedule("t", [&](float) { ++old; }, {.interval = 0.5f});
    h.step(20);
    scene->schedule("t", [&](float) { ++fresh; }, {.interval = 0.5f});
    // 40 frames in all, past the old timer's frame 30, so a zero in old proves that timer is gone.
    // The new one has run 20 of its 30 frames.
    h.step(20);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 0);  // a fresh 0.5 s starts at the replacement
    h.step(10);
    EXPECT_EQ(fresh, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Sets a flag when the last copy of it goes: shows when a callback's captures are freed.
struct Witness {
    explicit Witness(bool* freed) : freed_(freed) {}
    ~Witness() { *freed_ = true; }
    bool* freed_;
};

TEST(SchedulerSafety, ACallbackReplacingItsOwnTimerKeepsItsCapturesUntilItReturns) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    // Starts as true so that a callback that never ran fails the check as well.
    bool freed = false, freedDuringCall = true;
    int replacements = 0;
    auto witness = std::make_shared<Witness>(&freed);
    // The witness is captured by value, everything else by reference, so the callback itself owns
    // a copy.
    scene->schedule("t", [&, witness](float) {
        scene->schedule("t", [&](float) { ++replacements; });  // the old callback is dropped
        freedDuringCall = freed;
        EXPECT_EQ(witness.use_count(), 1);  // still readable: this very lambda holds the last copy
    });
    // Drops the test's own copy; from here on only the scheduled callback keeps the witness alive.
    witness.reset();
    h.step();
    EXPECT_FALSE(freedDuringCall);
    EXPECT_TRUE(freed);  // and dropped as soon as it returned
    // The replacement was made during a tick, so it starts on the next one and runs once in each
    // of these two steps.
    h.step(2);
    EXPECT_EQ(replacements, 2);

    // Unscheduled from outside, a timer's captures go at once.
    bool outsideFreed = false;
    auto other = std::make_shared<Witness>(&outsideFreed);
    scene->schedule("u", [other](float) {});
    other.reset();
    // No call of this timer is under way, so nothing has to hold the captures any longer.
    scene->unschedule("u");
    EXPECT_TRUE(outsideFreed);
}

TEST(SchedulerSafety, AnUpdateUnschedulingItselfRunsToItsEnd) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    bool freed = false, freedDuringCall = true;
    int calls = 0;
    auto witness = std::make_shared<Witness>(&freed);
    // Scheduled with a lambda and not through the node's own update, so that the witness can
    // travel in the captures.
    Scheduler::instance().scheduleUpdate(scene, 0, [&, witness](float) {
        ++calls;
        scene->unscheduleUpdate();
        // Read after the unscheduling: the captures must still be alive for the rest of the call.
        freedDuringCall = freed;
    });
    witness.reset();
    h.step(3);
    // One call in three steps: the unscheduling took effect although it came from inside the
    // update.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(freedDuringCall);
    EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace engine
