#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

// What a node does with touches. A targeted listener claims a touch by returning true from
// onBegan and then alone receives its moves and its end; if it swallows, no listener after
// it sees the touch. A standard listener sees every touch that nobody swallowed.
class TouchListener : public Ref {
public:
    static TouchListener* create();

    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    bool swallowTouches = false;

protected:
    TouchListener() = default;
};

// Hands touches to listeners. Targeted listeners go first, lower priority values first and
// equal priorities in the order they were added; then standard listeners in the same order.
// A listener whose owner node is not running (off the stage, or frozen by its exit hook) is
// passed over. Listeners may be added or removed while a touch is being dispatched: a new
// one hears from the next touch on, a removed one hears nothing more.
//
// A touch is dispatched without copying the listener list: removals during a dispatch only
// mark their entry and newcomers wait beside the list until the dispatch ends. Each node
// counts the listeners it owns, so cleaning up the many nodes that own none costs nothing.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    static TouchDispatcher& instance();

    void addTargetedListener(Node* owner, TouchListener* listener, int priority);
    void addStandardListener(Node* owner, TouchListener* listener, int priority);
    void removeListener(TouchListener* listener);
    void removeHandlersOf(const Node* owner);
    size_t listenerCount() const;

    // Off during scene transitions.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Locations in design points.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);

    void reset();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Entry {
        RefPtr<TouchListener> listener;
        WeakRef<Node> owner;
        int priority = 0;
        uint64_t order = 0;
        bool targeted = false;
        bool removed = false;
        std::vector<int> claimed;  // touch ids this targeted listener holds
    };

    void add(Node* owner, TouchListener* listener, int priority, bool targeted);
    void dispatch(Phase phase, int id, Vec2 location);
    // Marks an entry removed and tells its owner; the entry itself goes at the next settle.
    void retire(Entry& entry);
    // Outside a dispatch: drops retired entries and lets the newcomers in, in their order.
    void settle();
    Touch* findTouch(int id);
    static bool live(const Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries_;   // sorted: targeted first, then (priority, order)
    std::vector<std::unique_ptr<Entry>> arriving_;  // added during a dispatch
    std::vector<Touch> touches_;                    // the fingers down, a handful at most
    int dispatching_ = 0;                           // nested dispatches in progress
    bool unsettled_ = false;
    uint64_t nextOrder_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
