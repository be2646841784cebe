/*
 * Checks the timing, order and end values of node actions against a clock of 60 harness steps a
 * second. Stage gives a test a running scene with one node on it; the test runs an action, steps
 * the harness and compares frame numbers or node state. The Durations table covers when actions
 * finish, and the tests after it cover sequences, repeats, blinking, tags, sprite animation and a
 * callback that removes its own node.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/assets/AnimationCache.h"
#include "engine/assets/Texture.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

// Puts a node on a running scene and reports the frame on which its action finished.
struct Stage {
    // Members are built in the order they stand, so the harness exists before Scene::create and
    // Node::create run, and it is destroyed last.
    Harness h;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    Stage() {
        scene->addChild(node);
        h.run(scene);
    }
    // Counts steps from 1 and looks after each one, so an action of no length reports 1. If the
    // limit runs out it returns -1, which matches no endFrame.
    int framesUntilDone(int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            h.step();
            if (node->getNumberOfRunningActions() == 0) return frame;
        }
        return -1;
    }
};

struct EndCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    int endFrame;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionEnd : public testing::TestWithParam<EndCase> {};

TEST_P(ActionEnd, EndsOnTheFrameItsDurationGives) {
    Stage s;
    s.node->runAction(GetParam().make());
    EXPECT_EQ(s.framesUntilDone(), GetParam().endFrame);
}

// endFrame is the duration times 60: the sequence of 0.25 and 0.5 s gives 45, the message of 1.0,
// 0.5 and 0.3 s gives 108, and a spawn lasts as long as its longest part, 0.5 s, giving 30.
INSTANTIATE_TEST_SUITE_P(
    Durations, ActionEnd,
    testing::Values(EndCase{"MoveHalfSecond",
                            [] {
                                return MoveBy::create(0.5f, {10, 0});
                            },
                            30},
                    EndCase{"DelayOneSecond", [] { return DelayTime::create(1.0f); }, 60},
                    EndCase{"InstantNextFrame", [] { return CallFunc::create([] {}); }, 1},
                    EndCase{"SequenceSums",
                            [] {
                                return Sequence::create({DelayTime::create(0.25f), MoveBy::create(0.5f, {}),
                                                         CallFunc::create([] {})});
                            },
                            45},
                    EndCase{"SpawnLongest",
                            [] {
                                return Spawn::create({FadeOut::create(0.3f), DelayTime::create(0.5f)});
                            },
                            30},
                    EndCase{"RepeatThreeTimes", [] { return Repeat::create(DelayTime::create(0.2f), 3); },
                            36},
                    EndCase{"FloatingMessage",
                            [] {
                                return Sequence::create({DelayTime::create(1.0f),
                                                         MoveBy::create(0.5f, {0, 50}),
                                                         FadeOut::create(0.3f)});
                            },
                            108}),
    [](const testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST(ActionSequence, CallBacksRunAtTheirTimeAndInOrder) {
    Stage s;
    std::vector<std::pair<std::string, uint64_t>> calls;
    auto mark = [&](std::string what) {
        // The text is copied because the parameter is gone by the time the action runs; calls and
        // s live to the end of the test and are taken by reference.
        return CallFunc::create([&, what] { calls.emplace_back(what, s.h.frame()); });
    };
    s.node->runAction(
        Sequence::create({mark("start"), DelayTime::create(1.0f), mark("one"), mark("one-again"),
                          Repeat::create(Sequence::create({DelayTime::create(0.5f), mark("tick")}), 2)}));
    s.h.step(200);
    // Instant actions take no time, so "start" falls on the first step and both "one" marks on
    // frame 60; the two rounds of 0.5 s then end at 90 and 120. The 200 steps leave room for a
    // surplus tick to show.
    std::vector<std::pair<std::string, uint64_t>> expected{
        {"start", 1}, {"one", 60}, {"one-again", 60}, {"tick", 90}, {"tick", 120}};
    EXPECT_EQ(calls, expected);
}

TEST(ActionSequence, MoveAndFadeReachExactEndValues) {
    Stage s;
    s.node->setPosition(10, 10);
    s.node->runAction(Spawn::create({MoveTo::create(0.5f, {100, 40}), FadeTo::create(0.5f, 0),
                                     TintTo::create(0.5f, {255, 0, 0}), ScaleTo::create(0.5f, 2.f),
                                     RotateBy::create(0.5f, 90)}));
    s.h.step(15);
    // Halfway through, x is 10 + 90 / 2 = 55 and opacity is midway between 255 and 0; the
    // tolerance of 1 leaves the rounding of 127.5 open.
    EXPECT_NEAR(s.node->getPositionX(), 55, 1e-3);
    EXPECT_NEAR(s.node->getOpacity(), 128, 1);
    s.h.step(15);
    EXPECT_EQ(s.node->getPosition(), (Vec2{100, 40}));
    EXPECT_EQ(s.node->getOpacity(), 0);
    EXPECT_EQ(s.node->getColor(), (Color3B{255, 0, 0}));
    EXPECT_FLOAT_EQ(s.node->getScale(), 2.f);
    EXPECT_FLOAT_EQ(s.node->getRotation(), 90.f);
}

TEST(ActionRepeat, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    Stage s;
    int rounds = 0;
    s.node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })})));
    s.h.step(60);
    // A round of 0.1 s is six frames, so 60 frames hold ten rounds and 600 more hold a hundred.
    // Were the time past a round's end thrown away, the count could fall behind.
    EXPECT_EQ(rounds, 10);
    s.h.step(600);
    EXPECT_EQ(rounds, 110);  // no drift after many rounds
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 1u);
}

TEST(ActionRepeat, SpeedScalesTime) {
    Stage s;
    s.node->runAction(Speed::create(MoveBy::create(1.0f, {60, 0}), 2.f));
    EXPECT_EQ(s.framesUntilDone(), 30);
    EXPECT_NEAR(s.node->getPositionX(), 60, 1e-3);
}

TEST(ActionLooks, BlinkTogglesAndRestoresVisibility) {
    Stage s;
    s.node->runAction(Blink::create(1.0f, 2));
    int hiddenFrames = 0;
    // Stops one frame short of the end, so the next step is the one that must restore visibility.
    // The wide bounds ask for about half the frames hidden without fixing the rhythm.
    for (int i = 0; i < 59; ++i) {
        s.h.step();
        if (!s.node->isVisible()) ++hiddenFrames;
    }
    EXPECT_GT(hiddenFrames, 20);
    EXPECT_LT(hiddenFrames, 40);
    s.h.step();
    EXPECT_TRUE(s.node->isVisible());

    s.node->runAction(Blink::create(1.0f, 1));
    s.h.step(40);
    EXPECT_FALSE(s.node->isVisible());
    s.node->stopAllActions();  // stopping early restores too
    EXPECT_TRUE(s.node->isVisible());
}

TEST(ActionTags, FindAndStopByTag) {
    Stage s;
    Action* move = MoveBy::create(1, {10, 0});
    move->setTag(7);
    s.node->runAction(move);
    s.node->runAction(DelayTime::create(1));
    EXPECT_EQ(s.node->getActionByTag(7), move);
    s.node->stopActionByTag(7);
    EXPECT_EQ(s.node->getActionByTag(7), nullptr);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 1u);
}

TEST(ActionSafety, CallBackMayRemoveItsOwnNodeAndStopItsActions) {
    Stage s;
    int deaths = 0;
    struct Counted : Node {
        int* deaths;
        explicit Counted(int* d) : deaths(d) {}
        ~Counted() override { ++*deaths; }
    };
    auto* victim = new Counted(&deaths);
    // Gives the reference from new to the autorelease pool, so the scene's hold is what keeps the
    // node alive and removal leads to its destructor.
    victim->autorelease();
    s.scene->addChild(victim);
    bool after = false;
    victim->runAction(Sequence::create({CallFunc::create([victim] {
                                            // Runs while the node's own sequence is being stepped,
                                            // so both calls pull away what the caller is working
                                            // on.
                                            victim->stopAllActions();
                                            victim->removeFromParent();
                                        }),
                                        CallFunc::create([&] { after = true; })}));
    victim->runAction(MoveBy::create(1, {5, 5}));
    s.h.step(5);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(after);  // nothing of a removed node's actions runs afterwards
}

TEST(ActionAnimate, ShowsEachFrameForItsDelay) {
    Stage s;
    Texture* page = Texture::create("page.png");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(SpriteFrame::create(page, {float(i * 10), 0, 10, 10}, false, {}, {10, 10}));
    Animation* animation = Animation::create(frames, 0.05f);
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[3]);
    s.scene->addChild(sprite);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    // The first look comes after one step, so frame 0 is seen twice, on steps 1 and 2; step 3
    // reaches 0.05 s and shows frame 1. Step 12 reaches 0.2 s and ends the animation.
    std::vector<int> shown;
    for (int i = 0; i < 12; ++i) {
        s.h.step();
        auto it = std::find(frames.begin(), frames.end(), sprite->getSpriteFrame());
        shown.push_back(static_cast<int>(it - frames.begin()));
    }
    // 0.05 s is three frames; at the end the original frame comes back.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
