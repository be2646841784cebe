#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Create.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

// Reads the order straight from getChildren with no frame stepped, so a list that needed sorting
// must already be sorted when it is handed out.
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
    // The two children at z -1 keep their arrival order (2, 5), then come 1 and 3 at z 0, then 4
    // at z 5.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 1, 3, 4}));

    // A reordered child counts as the latest arrival at its new z.
    parent->reorderChild(parent->getChildByTag(1), 0);
    // Child 1 already stood at z 0, yet it moves behind 3: reordering to the same z is not a
    // no-op.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 3, 1, 4}));
    // Going from z 5 to -1 puts 4 behind 2 and 5, which reached that z earlier.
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
    // The count is checked beside the lookup, since a removal could clear one and leave the other
    // stale.
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // A node has one parent: adding it elsewhere is refused.
    RefPtr<Node> other = Node::create();
    // The second addChild below must leave both sides alone: the child's parent link and the
    // refusing node's child list.
    Node* child = tagged(7);
    parent->addChild(child);
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

// Nodes that go leave their child lists' room to the next nodes that get children: a new
// node must start with none of the old children, and order its own by z then arrival.
TEST(ChildOrder, ANewNodeStartsWithOnlyItsOwnChildrenAfterOthersAreGone) {
    Harness h;
    RefPtr<Node> kept = tagged(99);  // outlives its parent
    for (int round = 0; round < 3; ++round) {
        RefPtr<Node> old = Node::create();
        for (int tag = 0; tag < 6; ++tag)
            old->addChild(tagged(tag), tag % 2);
        old->removeChildByTag(2);  // a hole in the list it leaves behind
        if (round == 0) old->addChild(kept.get());
    }
    AutoreleasePool::instance().drain();  // the old parents go here
    EXPECT_EQ(kept->getParent(), nullptr);
    std::vector<RefPtr<Node>> fresh;
    for (int i = 0; i < 4; ++i) {
        RefPtr<Node> node = Node::create();
        EXPECT_EQ(node->getChildrenCount(), 0u);
        EXPECT_TRUE(node->getChildren().empty());
        node->addChild(tagged(10 + i), 1);
        node->addChild(tagged(20 + i), 0);
        node->addChild(tagged(30 + i), 1);
        EXPECT_EQ(tagsOf(*node), (std::vector<int>{20 + i, 10 + i, 30 + i}));
        node->removeChildByTag(10 + i);
        EXPECT_EQ(tagsOf(*node), (std::vector<int>{20 + i, 30 + i}));
        fresh.push_back(node);
    }
}

TEST(NodeGeometry, BoundingBoxAndTransformsFollowAnchorScaleAndRotation) {
    Harness h;
    RefPtr<Node> parent = Node::create();
    // The parent's offset shows only in the world-space checks; the bounding box is in the
    // parent's own coordinates and ignores it.
    parent->setPosition(100, 50);
    Node* node = Node::create();
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 10);
    parent->addChild(node);

    // Half of 20 x 10 taken from the position (10, 10) gives the origin (0, 5).
    Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 0);
    EXPECT_FLOAT_EQ(box.origin.y, 5);
    EXPECT_FLOAT_EQ(box.size.width, 20);

    // Scaling works about the anchor: the box becomes 40 x 20 around (10, 10), so its left edge is
    // 10 - 20 = -10.
    node->setScale(2);
    box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, -10);
    EXPECT_FLOAT_EQ(box.size.height, 20);

    // Rotation is clockwise: the node's "up" (0, 1) points right after 90 degrees.
    node->setScale(1);
    node->setRotation(90);
    // Subtracting two converted points cancels every translation and leaves the bare direction.
    Vec2 up = node->convertToWorldSpace({10, 6}) - node->convertToWorldSpace({10, 5});
    EXPECT_NEAR(up.x, 1, 1e-5);
    EXPECT_NEAR(up.y, 0, 1e-5);
    // The anchor lands on the position, in world space through the parent.
    Vec2 centre = node->convertToWorldSpace({10, 5});
    // The parent's (100, 50) plus the node's (10, 10); the rotation drops out because (10, 5) is
    // the anchor point itself.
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
    // The layer has no parent, so world space is its own transform alone. Local (0, 0) landing on
    // (10, 20) shows that no anchor offset is taken from the position.
    Vec2 corner = layer->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 10, 1e-4);
    EXPECT_NEAR(corner.y, 20, 1e-4);
}

// Records the hooks it sees, in order.
class HookLog : public Node {
public:
    // The constructor is private, so every HookLog passes through here and is autoreleased; a
    // parent or a RefPtr must then keep it alive.
    static HookLog* create(std::vector<std::string>* log, std::string name) {
        auto* node = new HookLog(log, std::move(name));
        node->autorelease();
        return node;
    }
    // Logging after the base call puts the children's lines first, because they enter from within
    // Node::onEnter.
    void onEnter() override {
        Node::onEnter();
        log_->push_back(name_ + ".enter");
    }
    // Logging before the base call puts this node's line ahead of whatever its children log from
    // within Node::onExit.
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Node::onExit();
    }

private:
    HookLog(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    // Borrowed: the vector has to outlive every node that writes to it, including those released
    // at teardown.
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
    // Being attached is not enough: the scene itself has not been run yet.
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
    // Holds a reference across removeChild, so the checks after it do not depend on the parent's.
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
    // 60 points in one second, so the position doubles as a clock: 15 points means 0.25 s have
    // passed.
    actor->runAction(MoveBy::create(1.0f, {60, 0}));
    h.step(15);  // 0.25 s
    // The hook is called by hand on the layer, which stays attached. The actor is its child, so
    // the freeze has to travel down the subtree.
    layer->onExit();
    // Two seconds, long enough for both the timer and the move to finish if either were still
    // running.
    h.step(120);
    EXPECT_EQ(ticks, 0);
    EXPECT_NEAR(actor->getPositionX(), 15, 1e-3);

    // The timer kept its remaining 0.25 s and the move its remaining 0.75 s.
    layer->onEnter();
    // 15 + 14 = 29 frames of running time, one short of the 30 that make up 0.5 s; the next single
    // step fires the timer.
    h.step(14);
    EXPECT_EQ(ticks, 0);
    h.step(1);
    EXPECT_EQ(ticks, 1);
    // 15 + 15 + 30 = 60 running frames, exactly the length of the move, so the action must also
    // have left the node's list.
    h.step(30);
    EXPECT_NEAR(actor->getPositionX(), 60, 1e-3);
    EXPECT_EQ(actor->getNumberOfRunningActions(), 0u);
}

TEST(StageLifecycle, NodeOffStageWaitsUntilItEnters) {
    Harness h;
    h.run(Scene::create());
    RefPtr<Node> actor = Node::create();
    int ticks = 0;
    // Without options the timer fires on every frame, so ticks counts the frames during which the
    // actor was running.
    actor->schedule("tick", [&](float) { ++ticks; });
    actor->runAction(MoveTo::create(0.5f, {30, 0}));
    h.step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(actor->getPositionX(), 0);
    h.scene()->addChild(actor);
    h.step(30);
    // 30 ticks in 30 steps: the first frame after entering already counts, and the ten frames off
    // stage are not made up for.
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(actor->getPositionX(), 30, 1e-3);
}

TEST(StageLifecycle, RemovalWithCleanupStopsTimersAndActionsWithoutCleanupKeepsThem) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    RefPtr<Node> cleaned = Node::create();
    RefPtr<Node> moved = Node::create();
    // Both nodes get the same timer and action, so the second argument of removeChild below is the
    // only difference between them.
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
    // Entering again resumes the kept move. No frame has passed yet, so 60 steps run the whole
    // second of it and reach 10.
    scene->addChild(moved);
    h.step(60);
    EXPECT_NEAR(moved->getPositionX(), 10, 1e-3);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The drawing order spelled out the slow way: every child ever added with its z and its
// arrival, sorted stably by z.
struct ReferenceOrder {
    struct Child {
        int tag, z;
        // Unique per entry, as the counter only grows, so two children never tie completely.
        uint64_t arrival;
    };
    std::vector<Child> children;
    uint64_t arrivals = 0;

    void add(int tag, int z) { children.push_back({tag, z, ++arrivals}); }
    void remove(int tag) {
        // Erases by tag alone, which is exact because the test never hands out a tag twice.
        std::erase_if(children, [tag](const Child& c) { return c.tag == tag; });
    }
    // Removing and adding again gives a new arrival number, so the child goes behind all others of
    // equal z, even when z did not change.
    void reorder(int tag, int z) {
        remove(tag);
        add(tag, z);
    }
    std::vector<int> tags() const {
        // Sorts a copy; the stored list stays in arrival order.
        std::vector<Child> sorted = children;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Child& a, const Child& b) {
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
        std::vector<int> out;
        for (const Child& c : sorted)
            out.push_back(c.tag);
        return out;
    }
};

// Thousands of adds, removals (from anywhere, in bursts as a bomb clears bullets) and
// reorders, checked against the reference after every step: removal in constant time must
// never show in the order, the count, a lookup or a walk.
TEST(ChildOrder, RemovalsAndReordersKeepZThenArrivalOrder) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    Node* layer = Node::create();
    scene->addChild(layer);
    ReferenceOrder reference;
    // A fixed seed makes a failing step come back at the same number on the next run.
    Random random(7);
    // Tags still in the layer, kept so that a random victim or reorder target always exists; their
    // order here means nothing.
    std::vector<int> live;
    int nextTag = 0;
    for (int step = 0; step < 3000; ++step) {
        int what = random.below(10);
        // Half the steps add, and so does any step with fewer than three children left, so the
        // reorder branch never picks from an empty list. Bursts remove more than single adds bring
        // in, so the layer is drained and refilled many times.
        if (what < 5 || live.size() < 3) {
            // Only four values, -1 to 2, so many children share a z and the order among equals is
            // tested hard.
            int z = random.below(4) - 1;
            layer->addChild(tagged(nextTag), z);
            reference.add(nextTag, z);
            live.push_back(nextTag++);
        } else if (what < 8) {
            // A burst of removals from random places, some without clean-up.
            for (int burst = random.below(40); burst >= 0 && !live.empty(); --burst) {
                // The loop takes out 1 to 40 children and stops early when none are left, which
                // also keeps the argument of below above zero.
                size_t at = static_cast<size_t>(random.below(static_cast<int>(live.size())));
                int tag = live[at];
                live.erase(live.begin() + static_cast<long>(at));
                layer->removeChildByTag(tag, random.below(2) == 0);
                reference.remove(tag);
            }
        } else {
            int tag = live[static_cast<size_t>(random.below(static_cast<int>(live.size())))];
            int z = random.below(4) - 1;
            layer->getChildByTag(tag)->setLocalZOrder(z);
            // Recorded as a new arrival even when the drawn z equals the old one, the same rule
            // the node must follow.
            reference.reorder(tag, z);
        }
        // The count is compared on every step, the full order only on every seventh, so several
        // changes can pile up between two listings.
        ASSERT_EQ(layer->getChildrenCount(), live.size()) << "step " << step;
        if (step % 7 == 0) {
            ASSERT_EQ(tagsOf(*layer), reference.tags()) << "step " << step;
        }
    }
    EXPECT_EQ(tagsOf(*layer), reference.tags());
    for (Node* child : layer->getChildren())
        EXPECT_EQ(child->getParent(), layer);
    layer->removeAllChildren();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_TRUE(layer->getChildren().empty());
}

// Removes its neighbours from its parent in its exit hook.
class NeighbourRemover : public Node {
public:
    // The constructor is protected, so creation goes through engine::create, which the friend
    // declaration below lets in.
    static NeighbourRemover* create() { return engine::create<NeighbourRemover>(); }
    void onExit() override {
        // The base call comes first, so this node has finished its own exit before it disturbs its
        // siblings.
        Node::onExit();
        ++exits;
        Node* parent = getParent();
        if (!parent) return;
        // Removing a neighbour runs that neighbour's own hook, so one removal can cascade along
        // the row. At the ends, tags -1 and 30 match nothing and the call must be harmless.
        for (int tag : {getTag() - 1, getTag() + 1})
            parent->removeChildByTag(tag);
    }
    int exits = 0;

protected:
    friend struct engine::Construct;
    NeighbourRemover() = default;
};

TEST(StageLifecycle, AnExitHookMayRemoveItsSiblingsWhileAWholeLayerIsCleared) {
    Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    Node* layer = Node::create();
    scene->addChild(layer);
    // Keeps the nodes alive once the layer has let go of them, so their state and exit counts can
    // still be read.
    std::vector<RefPtr<NeighbourRemover>> nodes;
    for (int i = 0; i < 30; ++i) {
        nodes.emplace_back(NeighbourRemover::create());
        nodes.back()->setTag(i);
        layer->addChild(nodes.back());
    }
    // Clearing in arrival order, as a bomb sweeps its bullets: each exit takes a neighbour.
    for (auto& node : nodes)
        node->removeFromParent();
    // The sweep may reach nodes that a neighbour has already taken out; removeFromParent on those
    // must do nothing.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    for (auto& node : nodes) {
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_FALSE(node->isRunning());
        // Exactly one: neither skipped in a cascade nor run again when the sweep reaches the node
        // itself.
        EXPECT_EQ(node->exits, 1) << node->getTag();
    }
    // The emptied layer must still accept and order children: 99 arrives second but sorts first at
    // z -1.
    layer->addChild(tagged(100));
    layer->addChild(tagged(99), -1);
    EXPECT_EQ(tagsOf(*layer), (std::vector<int>{99, 100}));
}

}  // namespace
}  // namespace engine
