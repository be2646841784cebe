/*
 * Checks who hears a posted notification: observers registered under the posted name, in order of
 * registration, and not those removed or destroyed before their turn. The observers register with
 * the shared NotificationCenter, the harness posts, and the callbacks leave their traces in local
 * variables captured by reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/services/NotificationCenter.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

TEST(Notifications, ObserversHearTheirNameInOrder) {
    Harness h;
    RefPtr<Node> a = Node::create(), b = Node::create();
    std::vector<std::string> heard;
    auto& center = NotificationCenter::instance();
    center.addObserver(a, "background", [&](Ref*) { heard.push_back("a"); });
    center.addObserver(b, "background", [&](Ref*) { heard.push_back("b"); });
    center.addObserver(b, "other", [&](Ref*) { heard.push_back("other"); });
    h.post("background");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    center.addObserver(a, "background", [&](Ref*) { heard.push_back("a2"); });  // replaces, no double
    heard.clear();
    h.post("background");
    // Registering a again under the same name moves it behind b as well as swapping its callback.
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a2"}));
}

TEST(Notifications, RemovalAndDestructionDuringAPostAreSafe) {
    Harness h;
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    auto& center = NotificationCenter::instance();
    int secondHeard = 0;
    center.addObserver(first, "pause", [&](Ref*) {
        center.removeAllObservers(first);
        // second was registered later, so it is still waiting for its turn in this post when its
        // entry goes.
        center.removeObserver(second, "pause");
        second.reset();  // and destroy it outright
    });
    center.addObserver(second, "pause", [&](Ref*) { ++secondHeard; });
    h.post("pause");
    EXPECT_EQ(secondHeard, 0);
    EXPECT_FALSE(center.isObserving(first, "pause"));
    h.post("pause");
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(Notifications, DeadObserverIsSkipped) {
    Harness h;
    int heard = 0;
    {
        // The closing brace drops the test's own reference, with no removeObserver call before the
        // post.
        RefPtr<Node> gone = Node::create();
        NotificationCenter::instance().addObserver(gone, "n", [&](Ref*) { ++heard; });
        h.step();
    }
    h.post("n");
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace engine
