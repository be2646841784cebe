#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (Node* child : parent.getChildren())
        tags.push_back(child->getTag());
    return tags;
}

Node* tagged(int tag) {
    Node* node = Node::create();
    node->setTag(tag);
    return node;
}

TEST(ChildOrder, SortsByZThenArrival) {
    Harness h;
    RefPtr<Node> parent = Node::create();
    parent->addChild(tagged(1), 0);
    parent->addChild(tagged(2), -1);
    parent->addChild(tagged(3), 0);
    parent->addChild(tagged(4), 5);
    parent->addChild(tagged(5), -1);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 1, 3, 4}));

    // A reordered child counts as the latest arrival at its new z.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 3, 1, 4}));
    parent->getChildByTag(4)->setLocalZOrder(-1);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 4, 3, 1}));
}

TEST(ChildOrder, AddWithTagAndRemoveByTag) {
    Harness h;
    RefPtr<Node> parent = Node::create();
    parent->addChild(Node::create(), -1, 999);
    EXPECT_NE(parent->getChildByTag(999), nullptr);
    parent->removeChildByTag(999);
    EXPECT_EQ(parent->getChildByTag(999), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // A node has one parent: adding it elsewhere is refused.
    RefPtr<Node> other = Node::create();
    Node* child = tagged(7);
    parent->addChild(child);
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST(NodeGeometry, BoundingBoxAndTransformsFollowAnchorScaleAndRotation) {
    Harness h;
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 50);
    Node* node = Node::create();
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 10);
    parent->addChild(node);

    Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 0);
    EXPECT_FLOAT_EQ(box.origin.y, 5);
    EXPECT_FLOAT_EQ(box.size.width, 20);

    node->setScale(2);
    box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, -10);
    EXPECT_FLOAT_EQ(box.size.height, 20);

    // Rotation is clockwise: the node's "up" (0, 1) points right after 90 degrees.
    node->setScale(1);
    node->setRotation(90);
    Vec2 up = node->convertToWorldSpace({10, 6}) - node->convertToWorldSpace({10, 5});
    EXPECT_NEAR(up.x, 1, 1e-5);
    EXPECT_NEAR(up.y, 0, 1e-5);
    // The anchor lands on the position, in world space through the parent.
    Vec2 centre = node->convertToWorldSpace({10, 5});
    EXPECT_NEAR(centre.x, 110, 1e-4);
    EXPECT_NEAR(centre.y, 60, 1e-4);
    Vec2 back = node->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
}

TEST(NodeGeometry, LayersArePlacedByTheirCorner) {
    Harness h;
    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getContentSize(), h.winSize());
    Vec2 corner = layer->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 10, 1e-4);
    EXPECT_NEAR(corner.y, 20, 1e-4);
}

// Records the hooks it sees, in order.
class HookLog : public Node {
public:
    static HookLog* create(std::vector<std::string>* log, std::string name) {
        auto* node = new HookLog(log, std::move(name));
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        log_->push_back(name_ + ".enter");
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Node::onExit();
    }

private:
    HookLog(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    std::vector<std::string>* log_;
    std::string name_;
};

TEST(StageLifecycle, EnterAndExitReachTheWholeSubtree) {
    std::vector<std::string> log;  // outlives the harness, whose teardown still logs
    Harness h;
    Scene* scene = Scene::create();
    HookLog* parent = HookLog::create(&log, "parent");
    parent->addChild(HookLog::create(&log, "child"));
    scene->addChild(parent);
    EXPECT_FALSE(parent->isRunning());
    h.run(scene);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "parent.enter"}));

    // Adding to a running node enters at once; removing exits.
    log.clear();
    HookLog* late = HookLog::create(&log, "late");
    parent->addChild(late);
    EXPECT_TRUE(late->isRunning());
    RefPtr<Node> keep = late;
    parent->removeChild(late);
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"late.enter", "late.exit"}));
}

TEST(StageLifecycle, ExitHookFreezesTimersAndActionsOfTheSubtreeUntilEnter) {
    Harness h;
    Scene* scene = Scene::create();
    Node* layer = Node::create();
    Node* actor = Node::create();
    layer->addChild(actor);
    scene->addChild(layer);
    h.run(scene);

    int ticks = 0;
    actor->schedule("tick", [&](float) { ++ticks; }, {.interval = 0.5f});
    actor->runAction(MoveBy::create(1.0f, {60, 0}));
    h.step(15);  // 0.25 s
    layer->onExit();
    h.step(120);
    EXPECT_EQ(ticks, 0);
    EXPECT_NEAR(actor->getPositionX(), 15, 1e-3);

    // The timer kept its remaining 0.25 s and the move its remaining 0.75 s.
    layer->onEnter();
    h.step(14);
    EXPECT_EQ(ticks, 0);
    h.step(1);
    EXPECT_EQ(ticks, 1);
    h.step(30);
    EXPECT_NEAR(actor->getPositionX(), 60, 1e-3);
    EXPECT_EQ(actor->getNumberOfRunningActions(), 0u);
}

TEST(StageLifecycle, NodeOffStageWaitsUntilItEnters) {
    Harness h;
    h.run(Scene::create());
    RefPtr<Node> actor = Node::create();
    int ticks = 0;
    actor->schedule("tick", [&](float) { ++ticks; });
    actor->runAction(MoveTo::create(0.5f, {30, 0}));
    h.step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(actor->getPositionX(), 0);
    h.scene()->addChild(actor);
    h.step(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(actor->getPositionX(), 30, 1e-3);
}

TEST(StageLifecycle, RemovalWithCleanupStopsTimersAndActionsWithoutCleanupKeepsThem) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    RefPtr<Node> cleaned = Node::create();
    RefPtr<Node> moved = Node::create();
    for (Node* node : {cleaned.get(), moved.get()}) {
        scene->addChild(node);
        node->schedule("tick", [](float) {});
        node->runAction(MoveBy::create(1, {10, 0}));
    }
    scene->removeChild(cleaned, true);
    scene->removeChild(moved, false);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(moved->isScheduled("tick"));
    EXPECT_EQ(moved->getNumberOfRunningActions(), 1u);
    scene->addChild(moved);
    h.step(60);
    EXPECT_NEAR(moved->getPositionX(), 10, 1e-3);
}

}  // namespace
}  // namespace engine
