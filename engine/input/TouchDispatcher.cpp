/*
 * Keeps a sorted list of touch listeners and walks it for each touch event, letting claims and
 * swallowing decide who hears it. touchBegan() records a finger, touchEnded() and touchCancelled()
 * forget it, and dispatch() does the calling for every phase. While dispatching_ is above zero the
 * list keeps its shape: retire() marks, add() parks newcomers in arriving_, and settle() applies
 * both once the outermost dispatch is over. add() raises a count on the owner node and retire()
 * lowers it; removeHandlersOf() relies on that count to return early.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/services/Context.h"

namespace engine {

// The first reference goes to the autorelease pool, so the listener goes with the frame unless
// something retains it; add() does, through the entry's RefPtr.
TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

TouchDispatcher::TouchDispatcher() = default;

// Goes through reset() so that owners still alive get their listener counts lowered.
TouchDispatcher::~TouchDispatcher() {
    reset();
}

TouchDispatcher& TouchDispatcher::instance() {
    return Context::current().touches();
}

void TouchDispatcher::addTargetedListener(Node* owner, TouchListener* listener, int priority) {
    add(owner, listener, priority, true);
}

void TouchDispatcher::addStandardListener(Node* owner, TouchListener* listener, int priority) {
    add(owner, listener, priority, false);
}

namespace {

// The dispatch order: targeted first, then lower priority, then earlier arrival.
constexpr auto listensBefore = [](const auto& a, const auto& b) {
    if (a->targeted != b->targeted) return a->targeted;
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->order < b->order;
};

}  // namespace

// A listener already held is ignored, even if the owner, priority or kind differs: its first
// registration stands until removed. Entries marked removed do not count as held, so a handler can
// remove a listener and add it again within one dispatch; it then gets a fresh entry without
// claims.
void TouchDispatcher::add(Node* owner, TouchListener* listener, int priority, bool targeted) {
    if (!owner || !listener) return;
    for (const auto* list : {&entries_, &arriving_})
        for (const auto& entry : *list)
            if (!entry->removed && entry->listener.get() == listener) return;  // already listening
    auto entry = std::make_unique<Entry>();
    entry->listener = listener;
    entry->owner = owner;
    entry->priority = priority;
    entry->order = nextOrder_++;
    entry->targeted = targeted;
    ++owner->touchListeners_;
    if (dispatching_ > 0) {
        arriving_.push_back(std::move(entry));  // hears from the next touch on
        unsettled_ = true;
        return;
    }
    // With targeted entries of priorities 0 and 5 in the list, a new targeted one of priority 0
    // lands between them: its order is higher than the first one's.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, listensBefore);
    entries_.insert(at, std::move(entry));
}

// The early return keeps a second call from lowering the owner's count twice for one entry. An
// owner already destroyed took its count with it.
void TouchDispatcher::retire(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    if (Node* owner = entry.owner.get()) --owner->touchListeners_;
    unsettled_ = true;
}

void TouchDispatcher::settle() {
    // A nested dispatch returns here as it ends, because the outer loop is still indexing
    // entries_.
    if (!unsettled_ || dispatching_ > 0) return;
    unsettled_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
    for (auto& entry : arriving_) {
        if (entry->removed) continue;
        auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, listensBefore);
        entries_.insert(at, std::move(entry));
    }
    arriving_.clear();
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    for (auto* list : {&entries_, &arriving_})
        for (auto& entry : *list)
            if (entry->listener.get() == listener) retire(*entry);
    settle();
}

// With a null owner this drops just the entries whose owner has been destroyed. A node with a zero
// count returns before that sweep, so such entries can stay until a later call; live() keeps them
// silent meanwhile.
void TouchDispatcher::removeHandlersOf(const Node* owner) {
    if (owner && owner->touchListeners_ == 0) return;  // the usual case: a node that never listened
    for (auto* list : {&entries_, &arriving_})
        for (auto& entry : *list) {
            Node* node = entry->owner.get();
            if (!node || node == owner) retire(*entry);  // also drops listeners whose owner is gone
        }
    settle();
}

// An entry whose owner is gone still counts until something retires it.
size_t TouchDispatcher::listenerCount() const {
    size_t count = 0;
    for (const auto* list : {&entries_, &arriving_})
        for (const auto& entry : *list)
            count += entry->removed ? 0 : 1;
    return count;
}

bool TouchDispatcher::live(const Entry& entry) {
    Node* owner = entry.owner.get();
    return !entry.removed && owner && owner->isRunning();
}

Touch* TouchDispatcher::findTouch(int id) {
    for (Touch& touch : touches_)
        if (touch.getId() == id) return &touch;
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    // A new touch with a used id starts afresh, even if a frozen listener never heard the
    // old one end.
    for (auto& entry : entries_)
        std::erase(entry->claimed, id);
    // Overwriting the old record keeps one Touch per id, as findTouch() returns the first match.
    if (Touch* old = findTouch(id))
        *old = Touch(id, location);
    else
        touches_.emplace_back(id, location);
    dispatch(Phase::Began, id, location);
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    dispatch(Phase::Moved, id, location);
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    dispatch(Phase::Ended, id, location);
    // Forgotten only after dispatch(), which looks the touch up by id and does nothing without it.
    std::erase_if(touches_, [id](const Touch& touch) { return touch.getId() == id; });
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    dispatch(Phase::Cancelled, id, location);
    std::erase_if(touches_, [id](const Touch& touch) { return touch.getId() == id; });
}

// Swallowing is worked out afresh for each event. Say A (priority 0) and B (priority 1,
// swallowing) both claim a touch as it begins: a targeted C behind them is not offered it. On a
// move A hears, B hears and sets swallowed, C has no claim, and the loop stops at the first
// standard entry.
void TouchDispatcher::dispatch(Phase phase, int id, Vec2 location) {
    Touch* found = findTouch(id);
    if (!found) return;
    if (phase != Phase::Began) found->moveTo(location);
    // Checked after moveTo(), so the position stays current while input is off. A touch that
    // begins while it is off gets no claims, so once input is back its moves can reach standard
    // listeners but no targeted ones.
    if (!enabled_) return;
    // The handlers get a copy: one of them may put another finger down, which moves the list.
    Touch touch = *found;

    // Listeners may come and go while we call them: the list keeps its length until the
    // dispatch ends (removed entries are only marked, newcomers wait in arriving_).
    ++dispatching_;
    bool swallowed = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (swallowed && !entry->targeted) break;
        if (!live(*entry)) continue;
        RefPtr<Node> keepOwner(entry->owner.get());  // the handler may remove its own node
        RefPtr<TouchListener> keep(entry->listener);
        TouchListener& listener = *keep;
        if (entry->targeted) {
            auto claim = std::find(entry->claimed.begin(), entry->claimed.end(), id);
            if (phase == Phase::Began) {
                // A targeted listener without onBegan never claims, so its other handlers stay
                // silent.
                if (swallowed || !listener.onBegan || !listener.onBegan(touch)) continue;
                entry->claimed.push_back(id);
                swallowed = listener.swallowTouches;
                continue;
            }
            if (claim == entry->claimed.end()) continue;
            if (phase == Phase::Moved) {
                if (listener.onMoved) listener.onMoved(touch);
            } else {
                // Dropped before the handler runs: a handler that starts another touch can change
                // this claimed list, and the iterator would no longer hold.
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
    --dispatching_;
    settle();
}

void TouchDispatcher::reset() {
    for (auto* list : {&entries_, &arriving_})
        for (auto& entry : *list)
            retire(*entry);
    settle();  // inside a dispatch, its end drops them
    // Later moves and ends of fingers still down find no Touch and are ignored.
    touches_.clear();
    enabled_ = true;
}

}  // namespace engine
