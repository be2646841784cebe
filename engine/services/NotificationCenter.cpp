/*
 * Keeps observers in registration order and calls those whose name matches a post. A post walks a
 * snapshot of shared entries, so callbacks may add or remove observers meanwhile. Removal also
 * sets a flag on the entry, which is how a post already under way learns to skip it.
 */
#include "engine/services/NotificationCenter.h"

#include "engine/core/RefPtr.h"
#include "engine/services/Context.h"

namespace engine {

NotificationCenter::NotificationCenter() = default;

NotificationCenter::~NotificationCenter() {
    reset();
}

NotificationCenter& NotificationCenter::instance() {
    return Context::current().notifications();
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, Callback callback) {
    if (!target) return;
    // Registering the same target and name again replaces the entry and moves it to the end: A, B,
    // then A again is called as B, A.
    removeObserver(target, name);
    auto observer = std::make_shared<Observer>();
    observer->key = target;
    observer->target = target;
    observer->name = name;
    observer->callback = std::move(callback);
    observers_.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        bool match = o->key == target && o->name == name;
        if (match) o->removed = true;
        return match;
    });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        bool match = o->key == target;
        if (match) o->removed = true;
        return match;
    });
}

bool NotificationCenter::isObserving(Ref* target, const std::string& name) const {
    // An entry can outlive its target until a post sweeps it, so a matching key alone is not
    // enough.
    for (const auto& o : observers_)
        if (o->key == target && o->name == name && o->target) return true;
    return false;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> snapshot = observers_;
    for (const auto& observer : snapshot) {
        if (observer->removed || observer->name != name) continue;
        RefPtr<Ref> alive(observer->target.get());  // kept alive through its own callback
        if (!alive) continue;
        Callback callback = observer->callback;
        callback(object);
    }
    // Sweeps entries whose target is gone, whatever their name.
    std::erase_if(observers_, [](const std::shared_ptr<Observer>& o) { return !o->target; });
}

void NotificationCenter::reset() {
    // Flags come before the clear, so a reset from inside a callback also silences the rest of
    // that post's snapshot.
    for (auto& o : observers_)
        o->removed = true;
    observers_.clear();
}

}  // namespace engine
