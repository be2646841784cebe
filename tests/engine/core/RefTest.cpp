#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

// Counts its own destruction so tests can see exactly when the last reference went.
class Tracked : public Node {
public:
    static Tracked* create(int* deaths) {
        auto* node = new Tracked(deaths);
        node->autorelease();
        return node;
    }
    ~Tracked() override { ++*deaths_; }

private:
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    int* deaths_;
};

TEST(RefCounting, FactoryObjectDiesAtFrameEndUnlessRetained) {
    Harness h;
    int deaths = 0;
    Tracked* loose = Tracked::create(&deaths);
    RefPtr<Tracked> kept = Tracked::create(&deaths);
    EXPECT_EQ(loose->referenceCount(), 1);
    EXPECT_EQ(kept->referenceCount(), 2);
    EXPECT_TRUE(AutoreleasePool::instance().contains(loose));
    h.step();
    EXPECT_EQ(deaths, 1);  // the loose one only
    EXPECT_EQ(kept->referenceCount(), 1);
    kept.reset();
    EXPECT_EQ(deaths, 2);
}

TEST(RefCounting, ParentOwnsItsChildren) {
    Harness h;
    int deaths = 0;
    RefPtr<Node> parent = Node::create();
    Tracked* child = Tracked::create(&deaths);
    parent->addChild(child);
    h.step();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(child->referenceCount(), 1);
    parent->removeChild(child);
    EXPECT_EQ(deaths, 1);
}

TEST(RefCounting, DrainReleasesObjectsAutoreleasedByDestructors) {
    Harness h;
    int deaths = 0;
    {
        // The parent dies in the drain; its child, handed to the pool during that drain,
        // must die in the same drain and not linger.
        Node* parent = Node::create();
        Tracked* child = Tracked::create(&deaths);
        parent->addChild(child);
    }
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST(RefCounting, TheLiveCountFollowsEveryObjectMadeAndDestroyed) {
    Harness h;
    AutoreleasePool::instance().drain();
    const long before = Ref::liveCount();
    Node* parent = Node::create();
    parent->retain();
    parent->addChild(Node::create());
    EXPECT_EQ(Ref::liveCount(), before + 2);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), before + 2) << "the parent holds its child";
    parent->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(WeakReference, ReadsNullOnceTheTargetIsDestroyed) {
    Harness h;
    int deaths = 0;
    RefPtr<Tracked> target = Tracked::create(&deaths);
    WeakRef<Tracked> weak = target.get();
    WeakRef<Tracked> copy = weak;
    WeakRef<Node> asBase;
    asBase = static_cast<Node*>(target.get());
    EXPECT_EQ(weak.get(), target.get());
    h.step();
    EXPECT_EQ(target->referenceCount(), 1);  // weak references do not own
    target.reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(asBase);
}

TEST(WeakReference, OutlivingControlIsFreedWithTheLastWeak) {
    Harness h;
    // Run under AddressSanitizer this catches a leaked or doubly freed control block.
    auto* weak = new WeakRef<Node>(Node::create());
    h.step();
    EXPECT_EQ(weak->get(), nullptr);
    delete weak;
}

}  // namespace
}  // namespace engine
