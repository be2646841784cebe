/*
 * Steps actions through two views of the same Target records: order_ owns them and fixes the
 * stepping order, while index_ finds a node's record by address. addAction files and starts an
 * action, update steps it and stops it once done, and the remove methods stop it early. Stopping
 * empties a slot or marks a record removed and sets dirty_, so an update further up the call stack
 * can carry on. The sweep that ends each update then compacts order_ and moves cleared records to
 * spare_, from where addAction takes them again.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/services/Context.h"

namespace engine {

// One node's record. It does not own the node: the weak control tells whether the node still
// exists, and once it is dead the pointer serves only as the index key.
struct ActionManager::Target {
    Node* node = nullptr;
    WeakControl* control = nullptr;
    bool paused = false;
    bool removed = false;
    std::vector<RefPtr<Action>> actions;  // null slots are stopped actions awaiting the sweep

    ~Target() { clear(); }
    bool alive() const { return control->alive(); }
    // Ready for reuse, keeping the room its action list had.
    void clear() {
        if (control) control->dropWeak();
        control = nullptr;
        node = nullptr;
        paused = removed = false;
        actions.clear();
    }
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    reset();
}

ActionManager& ActionManager::instance() {
    return Context::current().actions();
}

// A new node can be given a dead node's address, so a record whose node has died counts as not
// found even before it is swept.
ActionManager::Target* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    if (it == index_.end() || !it->second->alive()) return nullptr;
    return it->second;
}

void ActionManager::addAction(Action* action, Node* node, bool paused) {
    if (!action || !node) return;
    Target* target = find(node);
    if (!target) {
        if (index_.count(node)) removeAllActionsFromTarget(node);  // a dead object's leftovers
        std::unique_ptr<Target> fresh;
        if (spare_.empty()) {
            fresh = std::make_unique<Target>();
            // Targets are reused for any node: room for a few actions up front, so one made
            // for a node with one action does not grow when a busier node reuses it.
            fresh->actions.reserve(4);
        } else {
            fresh = std::move(spare_.back());
            spare_.pop_back();
        }
        fresh->node = node;
        fresh->control = WeakControl::of(node);
        fresh->control->addWeak();
        // An existing record keeps its own paused state; the argument counts only for a new one.
        fresh->paused = paused;
        target = fresh.get();
        index_[node] = target;
        order_.push_back(std::move(fresh));
    }
    RefPtr<Action> keep(action);
    target->actions.emplace_back(action);
    action->startWithTarget(node);
}

void ActionManager::stopAndClear(Target& target, size_t index) {
    // The slot is emptied before stop() runs, so a removal made from inside stop() finds nothing
    // there to stop again; the local reference keeps the action alive meanwhile.
    RefPtr<Action> action = std::move(target.actions[index]);
    target.actions[index] = nullptr;
    dirty_ = true;
    if (action) action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Target* target = find(action->getTarget());
    if (!target) return;
    for (size_t i = 0; i < target->actions.size(); ++i)
        if (target->actions[i].get() == action) {
            stopAndClear(*target, i);
            break;
        }
}

void ActionManager::removeActionByTag(int tag, const Node* node) {
    Target* target = find(node);
    if (!target) return;
    for (size_t i = 0; i < target->actions.size(); ++i)
        if (target->actions[i] && target->actions[i]->getTag() == tag) {
            stopAndClear(*target, i);
            break;
        }
}

void ActionManager::removeAllActionsFromTarget(const Node* node) {
    auto it = index_.find(node);
    if (it == index_.end()) return;
    Target* target = it->second;
    // Unlinked first: an action that a stop() call adds to this node gets a fresh record instead
    // of joining the list being emptied.
    index_.erase(it);
    target->removed = true;
    dirty_ = true;
    for (size_t i = 0; i < target->actions.size(); ++i)
        if (target->actions[i] && target->alive()) stopAndClear(*target, i);
    target->actions.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* node) const {
    if (const Target* target = find(node))
        for (const auto& action : target->actions)
            if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* node) const {
    const Target* target = find(node);
    if (!target) return 0;
    return static_cast<size_t>(std::count_if(target->actions.begin(), target->actions.end(),
                                             [](const auto& a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* node) {
    if (Target* target = find(node)) target->paused = true;
}

void ActionManager::resumeTarget(const Node* node) {
    if (Target* target = find(node)) target->paused = false;
}

void ActionManager::update(float dt) {
    // Targets and actions added while stepping wait for the next frame.
    size_t targetCount = order_.size();
    for (size_t t = 0; t < targetCount; ++t) {
        // Records live on the heap, so this pointer stays good when an action adds a target and
        // order_ reallocates.
        Target* target = order_[t].get();
        if (target->removed || target->paused || !target->alive()) continue;
        RefPtr<Node> keepTarget(target->node);  // an action may remove its node from the stage
        size_t actionCount = target->actions.size();
        for (size_t i = 0; i < actionCount && !target->removed; ++i) {
            RefPtr<Action> action = target->actions[i];
            if (!action) continue;
            action->step(dt);
            // step() may have stopped this action or emptied the list; only an action still in its
            // slot is stopped here.
            if (!target->removed && i < target->actions.size() && target->actions[i] == action &&
                action->isDone())
                stopAndClear(*target, i);
        }
    }
    sweep();
}

void ActionManager::sweep() {
    if (!dirty_) return;
    dirty_ = false;
    for (auto& target : order_) {
        // A record already marked removed is left out, because its node's key may by now belong to
        // a newer record.
        if (!target->alive() && !target->removed) {
            index_.erase(target->node);
            target->removed = true;
        }
        std::erase(target->actions, nullptr);
        if (target->actions.empty() && !target->removed) {
            index_.erase(target->node);
            target->removed = true;
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        if (order_[i]->removed) {
            order_[i]->clear();
            spare_.push_back(std::move(order_[i]));
        } else if (kept++ != i) {
            order_[kept - 1] = std::move(order_[i]);
        }
    }
    order_.resize(kept);
}

void ActionManager::reset() {
    // Taken from the front each time, since a stop() may add actions and so change the index.
    while (!index_.empty())
        removeAllActionsFromTarget(index_.begin()->first);
    order_.clear();
    spare_.clear();
    dirty_ = false;
}

size_t ActionManager::targetCount() const {
    return index_.size();
}

}  // namespace engine
