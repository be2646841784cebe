#pragma once
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Node;

// Steps every running action once per frame, target by target in the order the targets
// first ran an action, and each target's actions in the order they were started. An action
// is started on its target the moment it is added; it is stepped from the next frame on.
// Actions and targets may be stopped or destroyed from inside an action's own call-back;
// what is stopped is only marked, and the end of the next update clears it away. Cleared
// targets are kept for reuse, so a battle that keeps starting actions on new nodes stops
// allocating once it has warmed up.
class ActionManager {
public:
    ActionManager();
    // Stops every action first: what they hold is freed while this manager is still whole.
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    static ActionManager& instance();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);
    // Drops every action (a fresh director, a test case).
    void reset();
    size_t targetCount() const;

private:
    struct Target;

    Target* find(const Node* target) const;
    void stopAndClear(Target& target, size_t index);
    void sweep();

    std::vector<std::unique_ptr<Target>> order_;  // deterministic stepping order
    std::vector<std::unique_ptr<Target>> spare_;  // cleared, waiting to be reused
    std::pmr::unsynchronized_pool_resource indexNodes_;
    std::pmr::unordered_map<const Node*, Target*> index_{&indexNodes_};  // lookups only
    bool dirty_ = false;
};

}  // namespace engine
