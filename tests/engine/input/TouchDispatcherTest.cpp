/*
 * Drives TouchDispatcher with simulated fingers and compares the order in which listeners speak
 * with the order expected. TouchStage puts a scene on a Harness, and its listeners append
 * "name.phase" to one shared log, which most tests compare whole. The tests cover priority,
 * claiming and swallowing, owners that leave the stage or are frozen, layers that listen for
 * themselves, and handlers that change the listener list or start another touch while one is being
 * dispatched. Listeners belong to nodes, so a test can silence one by removing its owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

struct TouchStage {
    // Members are built in this order, so the harness is up before Scene::create runs and is torn
    // down after the log has gone.
    Harness h;
    Scene* scene = Scene::create();
    std::vector<std::string> heard;
    TouchStage() { h.run(scene); }

    // A node on stage with a listener that logs every phase under `name`.
    TouchListener* listen(const std::string& name, int priority, bool targeted, bool claims, bool swallows,
                          Node* owner = nullptr) {
        // With no owner given, a fresh node is put on the scene, so the listener starts out with
        // an owner that is on stage.
        if (!owner) {
            owner = Node::create();
            scene->addChild(owner);
        }
        TouchListener* listener = TouchListener::create();
        listener->swallowTouches = swallows;
        // The name is captured by copy because the parameter is only a reference, gone long before
        // a touch arrives; the log is reached through this, so the stage must outlive the
        // dispatching.
        listener->onBegan = [this, name, claims](Touch&) {
            heard.push_back(name + ".began");
            return claims;
        };
        listener->onMoved = [this, name](Touch&) { heard.push_back(name + ".moved"); };
        listener->onEnded = [this, name](Touch&) { heard.push_back(name + ".ended"); };
        if (targeted)
            TouchDispatcher::instance().addTargetedListener(owner, listener, priority);
        else
            TouchDispatcher::instance().addStandardListener(owner, listener, priority);
        return listener;
    }
    void gesture() {
        h.touchBegin({10, 10});
        h.touchMove({12, 12});
        h.touchEnd({12, 12});
    }
};

// The listeners are added in the wrong order on purpose: -128 has to beat 0 and 10 by priority.
// Swallowing by the menu silences the standard listener as well as the targeted one, for the whole
// gesture.
TEST(TouchPriority, LowerPriorityFirstAndSwallowingStopsTheRest) {
    TouchStage s;
    s.listen("late", 10, true, true, false);
    s.listen("menu", -128, true, true, true);
    s.listen("standard", 0, false, false, false);
    s.gesture();
    EXPECT_EQ(s.heard, (std::vector<std::string>{"menu.began", "menu.moved", "menu.ended"}));
}

TEST(TouchPriority, OnlyClaimingListenersHearMovesAndEnds) {
    TouchStage s;
    s.listen("declines", 0, true, false, false);
    s.listen("claims", 0, true, true, false);
    // A standard listener's answer to began does not matter: this one returns false and still
    // hears the move and the end, while the targeted "declines" drops out after its began.
    s.listen("standard", 5, false, false, false);
    s.gesture();
    EXPECT_EQ(s.heard,
              (std::vector<std::string>{"declines.began", "claims.began", "standard.began", "claims.moved",
                                        "standard.moved", "claims.ended", "standard.ended"}));
}

TEST(TouchPriority, EqualPrioritiesInTheOrderTheyWereAdded) {
    TouchStage s;
    s.listen("first", 0, true, false, false);
    s.listen("second", 0, true, false, false);
    s.h.touchBegin({1, 1});
    EXPECT_EQ(s.heard, (std::vector<std::string>{"first.began", "second.began"}));
}

TEST(TouchGating, FrozenOrRemovedOwnersHearNothing) {
    TouchStage s;
    Node* layer = Node::create();
    s.scene->addChild(layer);
    Node* button = Node::create();
    layer->addChild(button);
    s.listen("button", 0, true, true, false, button);
    layer->onExit();  // a pop-up froze the screen
    s.gesture();
    EXPECT_TRUE(s.heard.empty());
    layer->onEnter();
    s.gesture();
    // Began, moved and ended, once each: entering again brings the listener back without a second
    // registration.
    EXPECT_EQ(s.heard.size(), 3u);
    s.heard.clear();
    layer->removeFromParent();
    s.gesture();
    EXPECT_TRUE(s.heard.empty());
    EXPECT_EQ(TouchDispatcher::instance().listenerCount(), 0u);
}

// The first touch reaches the handler at 0, which removes its own owner and adds a listener at -5.
// That one sorts ahead of "after" but joined too late for this touch, so only "after" is logged;
// the next touch finds it first in line.
TEST(TouchSafety, HandlerMayRemoveItsLayerAndAddListenersDuringDispatch) {
    TouchStage s;
    Node* owner = Node::create();
    s.scene->addChild(owner);
    TouchListener* listener = TouchListener::create();
    int added = 0;
    listener->onBegan = [&](Touch&) {
        owner->removeFromParent();  // frees the owner once this returns
        s.listen("newcomer", -5, true, true, false);
        ++added;
        return true;
    };
    TouchDispatcher::instance().addTargetedListener(owner, listener, 0);
    s.listen("after", 1, true, true, false);
    s.h.touchBegin({0, 0});
    s.h.touchEnd({0, 0});
    EXPECT_EQ(added, 1);
    // The newcomer hears from the next touch on; the removed listener never again.
    EXPECT_EQ(s.heard, (std::vector<std::string>{"after.began", "after.ended"}));
    s.heard.clear();
    s.h.touchBegin({0, 0});
    EXPECT_EQ(s.heard, (std::vector<std::string>{"newcomer.began", "after.began"}));
}

// A layer that counts what its own touch hooks hear.
class TouchLayer : public Layer {
public:
    // Autoreleased, so the caller must add the layer to a parent or retain it before the frame
    // ends.
    static TouchLayer* create() {
        auto* layer = new TouchLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch&) override {
        ++began;
        return true;
    }
    int began = 0;
};

TEST(TouchGating, LayerListensOnceEvenWhenItsEnterHookRunsTwice) {
    TouchStage s;
    TouchLayer* layer = TouchLayer::create();
    layer->setTouchEnabled(true);
    s.scene->addChild(layer);
    // Adding the layer to the running scene has already run the hook once, so this is the second
    // time.
    layer->onEnter();  // a doubled enter hook must not double the listener
    s.h.touchBegin({5, 5});
    s.h.touchEnd({5, 5});
    EXPECT_EQ(layer->began, 1);
    layer->onExit();
    s.h.touchBegin({5, 5});
    EXPECT_EQ(layer->began, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// At 10 the layer would hear after the menu at -128, and the menu would be logged. The count of
// two at the end shows that the change moved the layer's listener and left no old entry beside it.
TEST(TouchGating, PriorityChangedWhileListeningTakesEffectAtOnce) {
    TouchStage s;
    TouchLayer* layer = TouchLayer::create();
    layer->setTouchPriority(10);
    layer->setSwallowsTouches(true);
    layer->setTouchEnabled(true);
    s.scene->addChild(layer);
    s.listen("menu", -128, true, true, false);
    layer->setTouchPriority(-200);  // now ahead of the menu, and it swallows
    s.h.touchBegin({5, 5});
    EXPECT_EQ(layer->began, 1);
    EXPECT_TRUE(s.heard.empty());
    EXPECT_EQ(TouchDispatcher::instance().listenerCount(), 2u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Touch 0 reaches "first", which drops the listener at 5 and starts touch 1. The inner touch runs
// to its end, logging first.began1 and last.began, and only then does the outer one go on to
// "last", hence two last.began entries in a row and none from "dropped".
TEST(TouchSafety, AHandlerMayDropALaterListenerAndPutAnotherFingerDown) {
    TouchStage s;
    Node* owner = Node::create();
    s.scene->addChild(owner);
    TouchListener* dropped = nullptr;
    TouchListener* first = TouchListener::create();
    first->onBegan = [&](Touch& touch) {
        s.heard.push_back("first.began" + std::to_string(touch.getId()));
        // Only finger 0 starts another touch; without this test the handler would call itself
        // without end.
        if (touch.getId() == 0) {
            TouchDispatcher::instance().removeListener(dropped);
            s.h.touchBegin({50, 50}, 1);  // a second finger, dispatched inside the first
        }
        return false;
    };
    TouchDispatcher::instance().addTargetedListener(owner, first, 0);
    dropped = s.listen("dropped", 5, true, true, false);
    Vec2 lastSaw;
    TouchListener* last = s.listen("last", 10, true, false, false);
    // Copy the logging handler before replacing it: the wrapper below calls the copy, and calling
    // through the listener would land in the wrapper again.
    auto logBegan = last->onBegan;
    last->onBegan = [&, logBegan](Touch& touch) {
        lastSaw = touch.getLocation();
        return logBegan(touch);
    };
    s.h.touchBegin({3, 4}, 0);
    EXPECT_EQ(s.heard,
              (std::vector<std::string>{"first.began0", "first.began1", "last.began", "last.began"}));
    EXPECT_EQ(lastSaw, (Vec2{3, 4}));  // the outer touch is intact after the inner one
    EXPECT_EQ(TouchDispatcher::instance().listenerCount(), 2u);
}

// Two of the three listeners share one owner, so removing that node must take the count from 3 to
// 1 in one go, whatever their kind. Clearing the scene takes the last, and a new node must then be
// able to listen as usual.
TEST(TouchGating, CleaningANodeDropsItsOwnListenersOnly) {
    TouchStage s;
    Node* leaving = Node::create();
    Node* staying = Node::create();
    for (Node* node : {leaving, staying})
        s.scene->addChild(node);
    s.listen("leaving", 0, true, true, false, leaving);
    s.listen("leaving-standard", 0, false, false, false, leaving);
    s.listen("staying", 1, true, true, false, staying);
    for (int i = 0; i < 50; ++i)
        s.scene->addChild(Node::create());  // nodes that never listened
    EXPECT_EQ(TouchDispatcher::instance().listenerCount(), 3u);
    leaving->removeFromParent();  // cleans up
    EXPECT_EQ(TouchDispatcher::instance().listenerCount(), 1u);
    s.scene->removeAllChildren();
    EXPECT_EQ(TouchDispatcher::instance().listenerCount(), 0u);
    s.scene->addChild(staying = Node::create());
    s.listen("again", 0, true, true, false, staying);
    s.gesture();
    EXPECT_EQ(s.heard, (std::vector<std::string>{"again.began", "again.moved", "again.ended"}));
}

}  // namespace
}  // namespace engine
