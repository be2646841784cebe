#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

TouchDispatcher& TouchDispatcher::instance() {
    static auto* dispatcher = new TouchDispatcher();
    return *dispatcher;
}

void TouchDispatcher::addTargetedListener(Node* owner, TouchListener* listener, int priority) {
    add(owner, listener, priority, true);
}

void TouchDispatcher::addStandardListener(Node* owner, TouchListener* listener, int priority) {
    add(owner, listener, priority, false);
}

void TouchDispatcher::add(Node* owner, TouchListener* listener, int priority, bool targeted) {
    if (!owner || !listener) return;
    for (const auto& entry : entries_)
        if (!entry->removed && entry->listener.get() == listener) return;  // already listening
    auto entry = std::make_shared<Entry>();
    entry->listener = listener;
    entry->owner = owner;
    entry->priority = priority;
    entry->order = nextOrder_++;
    entry->targeted = targeted;
    auto before = [](const std::shared_ptr<Entry>& a, const std::shared_ptr<Entry>& b) {
        if (a->targeted != b->targeted) return a->targeted;
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->order < b->order;
    };
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry, before), entry);
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& entry) {
        if (entry->listener.get() != listener) return false;
        entry->removed = true;  // a dispatch in progress holds its own copy of the list
        return true;
    });
}

void TouchDispatcher::removeHandlersOf(const Node* owner) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& entry) {
        Node* node = entry->owner.get();
        if (node && node != owner) return false;
        entry->removed = true;  // also drops listeners whose owner is gone
        return true;
    });
}

size_t TouchDispatcher::listenerCount() const {
    return entries_.size();
}

bool TouchDispatcher::live(const Entry& entry) {
    Node* owner = entry.owner.get();
    return !entry.removed && owner && owner->isRunning();
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    // A new touch with a used id starts afresh, even if a frozen listener never heard the
    // old one end.
    for (auto& entry : entries_)
        std::erase(entry->claimed, id);
    touches_.insert_or_assign(id, Touch(id, location));
    dispatch(Phase::Began, id, location);
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    dispatch(Phase::Moved, id, location);
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    dispatch(Phase::Ended, id, location);
    touches_.erase(id);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    dispatch(Phase::Cancelled, id, location);
    touches_.erase(id);
}

void TouchDispatcher::dispatch(Phase phase, int id, Vec2 location) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    Touch& touch = found->second;
    if (phase != Phase::Began) touch.moveTo(location);
    if (!enabled_) return;

    // Listeners may come and go while we call them: walk a copy, honour `removed`.
    std::vector<std::shared_ptr<Entry>> listeners = entries_;
    bool swallowed = false;
    for (auto& entry : listeners) {
        if (swallowed && !entry->targeted) break;
        if (!live(*entry)) continue;
        RefPtr<Node> keepOwner(entry->owner.get());  // the handler may remove its own node
        RefPtr<TouchListener> keep(entry->listener);
        TouchListener& listener = *keep;
        if (entry->targeted) {
            auto claim = std::find(entry->claimed.begin(), entry->claimed.end(), id);
            if (phase == Phase::Began) {
                if (swallowed || !listener.onBegan || !listener.onBegan(touch)) continue;
                entry->claimed.push_back(id);
                swallowed = listener.swallowTouches;
                continue;
            }
            if (claim == entry->claimed.end()) continue;
            if (phase == Phase::Moved) {
                if (listener.onMoved) listener.onMoved(touch);
            } else {
                entry->claimed.erase(claim);
                auto& handler = phase == Phase::Ended ? listener.onEnded : listener.onCancelled;
                if (handler) handler(touch);
            }
            if (listener.swallowTouches) swallowed = true;
        } else {
            switch (phase) {
                case Phase::Began:
                    if (listener.onBegan) listener.onBegan(touch);
                    break;
                case Phase::Moved:
                    if (listener.onMoved) listener.onMoved(touch);
                    break;
                case Phase::Ended:
                    if (listener.onEnded) listener.onEnded(touch);
                    break;
                case Phase::Cancelled:
                    if (listener.onCancelled) listener.onCancelled(touch);
                    break;
            }
        }
    }
}

void TouchDispatcher::reset() {
    for (auto& entry : entries_)
        entry->removed = true;
    entries_.clear();
    touches_.clear();
    enabled_ = true;
}

}  // namespace engine
