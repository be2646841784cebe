#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Times are summed from 1/60 s steps; a deadline within this of the elapsed time has come.
constexpr double kEpsilon = 1e-5;

}  // namespace

struct Scheduler::Target {
    Ref* ref = nullptr;
    WeakControl* control = nullptr;
    bool paused = false;
    bool dirty = false;    // has removed entries waiting for the sweep
    bool retired = false;  // unscheduled as a whole; freed by the sweep
    std::vector<Entry*> entries;

    ~Target() {
        if (control) control->dropWeak();
    }
    bool alive() const { return control->alive(); }
};

struct Scheduler::Entry {
    Target* target = nullptr;
    Callback callback;
    std::string key;
    bool isUpdate = false;
    int priority = 0;
    uint64_t order = 0;
    double interval = 0;
    double nextDue = 0;  // seconds until the next call, counted from the last one
    double elapsed = 0;
    int repeatsLeft = kRepeatForever;
    bool removed = false;
};

Scheduler& Scheduler::instance() {
    static auto* scheduler = new Scheduler();  // outlives every node, even static ones
    return *scheduler;
}

Scheduler::Target* Scheduler::findTarget(const Ref* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    // An address reused by a new object must not inherit a dead object's entries.
    return it->second->alive() ? it->second.get() : nullptr;
}

Scheduler::Target* Scheduler::targetFor(Ref* ref, bool paused) {
    if (Target* existing = findTarget(ref)) return existing;
    if (targets_.count(ref)) unscheduleAll(ref);  // the dead object's leftovers
    auto target = std::make_unique<Target>();
    target->ref = ref;
    target->control = WeakControl::of(ref);
    target->control->addWeak();
    target->paused = paused;
    Target* raw = target.get();
    targets_[ref] = std::move(target);
    return raw;
}

Scheduler::Entry* Scheduler::findEntry(const Target* target, const std::string& key, bool update) const {
    if (!target) return nullptr;
    for (Entry* entry : target->entries)
        if (!entry->removed && entry->isUpdate == update && (update || entry->key == key)) return entry;
    return nullptr;
}

void Scheduler::add(Entry* entry) {
    entry->order = nextOrder_++;
    entry->target->entries.push_back(entry);
    if (ticking_)
        added_.push_back(entry);
    else
        place(entry);
}

void Scheduler::place(Entry* entry) {
    if (!entry->isUpdate) {
        timers_.push_back(entry);
        return;
    }
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const Entry* a, const Entry* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    updates_.insert(at, entry);
}

// Removed entries are only marked here; the sweep at the end of the next tick frees them,
// so nothing that a running tick still points at goes away under it.
void Scheduler::remove(Entry* entry) {
    if (entry->removed) return;
    entry->removed = true;
    entry->callback = nullptr;  // drops whatever the callback captured, right away
    ++removedCount_;
    if (!entry->target->dirty) {
        entry->target->dirty = true;
        dirty_.push_back(entry->target);
    }
}

void Scheduler::scheduleUpdate(Ref* target, int priority, Callback step, bool paused) {
    if (!target) return;
    Target* t = targetFor(target, paused);
    if (Entry* old = findEntry(t, {}, true)) remove(old);
    auto* entry = new Entry();
    entry->target = t;
    entry->callback = std::move(step);
    entry->isUpdate = true;
    entry->priority = priority;
    add(entry);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (Entry* entry = findEntry(findTarget(target), {}, true)) remove(entry);
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, TimerSettings timing,
                         bool paused) {
    const float interval = timing.interval;
    const int repeat = timing.repeat;
    const float delay = timing.delay;
    if (!target) return;
    Target* t = targetFor(target, paused);
    if (Entry* old = findEntry(t, key, false)) remove(old);
    auto* entry = new Entry();
    entry->target = t;
    entry->callback = std::move(callback);
    entry->key = key;
    entry->interval = std::max(0.f, interval);
    entry->nextDue = delay > 0 ? delay : entry->interval;
    entry->repeatsLeft = repeat < 0 ? kRepeatForever : repeat;
    add(entry);
}

void Scheduler::scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay,
                             bool paused) {
    schedule(target, key, std::move(callback), {.interval = 0, .repeat = 0, .delay = delay}, paused);
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    if (Entry* entry = findEntry(findTarget(target), key, false)) remove(entry);
}

void Scheduler::unscheduleAll(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (Entry* entry : it->second->entries)
        remove(entry);
    it->second->retired = true;
    retired_.push_back(std::move(it->second));
    targets_.erase(it);
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    return findEntry(findTarget(target), key, key.empty()) != nullptr;
}

void Scheduler::pauseTarget(Ref* target) {
    if (Target* t = findTarget(target)) t->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (Target* t = findTarget(target)) t->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const Target* t = findTarget(target);
    return t && t->paused;
}

void Scheduler::run(Entry* entry, float dt) {
    Target* target = entry->target;
    if (!target->alive()) {
        remove(entry);
        return;
    }
    target->ref->retain();  // a callback may drop the last reference to its own target
    if (entry->isUpdate) {
        entry->callback(dt);
    } else {
        entry->elapsed += dt;
        while (!entry->removed && entry->elapsed + kEpsilon >= entry->nextDue) {
            entry->elapsed -= entry->nextDue;
            entry->nextDue = entry->interval;
            bool last = entry->repeatsLeft == 0;
            if (entry->repeatsLeft > 0) --entry->repeatsLeft;
            Callback callback = entry->callback;  // the callback may replace its own timer
            if (last) remove(entry);
            callback(dt);
            if (entry->interval == 0) {  // every frame: once per tick
                entry->elapsed = 0;
                break;
            }
        }
    }
    target->ref->release();
}

void Scheduler::tick(float dt) {
    ticking_ = true;
    for (size_t i = 0; i < updates_.size(); ++i) {
        Entry* entry = updates_[i];
        if (!entry->removed && !entry->target->paused) run(entry, dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Entry* entry = timers_[i];
        if (!entry->removed && !entry->target->paused) run(entry, dt);
    }
    ticking_ = false;
    for (Entry* entry : added_)
        place(entry);
    added_.clear();
    sweep();
}

void Scheduler::sweep() {
    if (removedCount_ == 0 && retired_.empty()) return;
    auto gone = [](const Entry* e) { return e->removed; };
    std::erase_if(updates_, gone);
    std::erase_if(timers_, gone);
    for (Target* target : dirty_) {
        target->dirty = false;
        for (Entry*& entry : target->entries)
            if (entry->removed) {
                delete entry;
                entry = nullptr;
            }
        std::erase(target->entries, nullptr);
        if (target->entries.empty() && !target->retired) {
            auto it = targets_.find(target->ref);
            if (it != targets_.end() && it->second.get() == target) targets_.erase(it);
        }
    }
    dirty_.clear();
    retired_.clear();
    removedCount_ = 0;
}

void Scheduler::reset() {
    while (!targets_.empty())
        unscheduleAll(const_cast<Ref*>(targets_.begin()->first));
    for (Entry* entry : added_)
        remove(entry);
    added_.clear();
    sweep();
    nextOrder_ = 0;
}

size_t Scheduler::entryCount() const {
    return updates_.size() + timers_.size() + added_.size();
}

}  // namespace engine
