#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/services/Context.h"

namespace engine {
namespace {

// Times are summed from 1/60 s steps; a deadline within this of the elapsed time has come.
constexpr double kEpsilon = 1e-5;
// What a new entry's key and a new target's entry list get up front (see newEntry).
constexpr size_t kKeyRoom = 32;
constexpr size_t kEntriesRoom = 4;

}  // namespace

struct Scheduler::Target {
    Ref* ref = nullptr;
    WeakControl* control = nullptr;
    bool paused = false;
    bool dirty = false;    // has removed entries waiting for the sweep
    bool retired = false;  // unscheduled as a whole; freed by the sweep
    std::vector<Entry*> entries;

    ~Target() { clear(); }
    bool alive() const { return control->alive(); }
    // Ready for reuse, keeping the room its entry list had.
    void clear() {
        if (control) control->dropWeak();
        control = nullptr;
        ref = nullptr;
        paused = dirty = retired = false;
        entries.clear();
    }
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
    bool running = false;  // its callback is being called: it is freed once the call returns
};

Scheduler::Scheduler() : targets_(&mapNodes_) {}
// What the callbacks still hold is freed while this scheduler can still be told about it.
Scheduler::~Scheduler() {
    reset();
}

Scheduler& Scheduler::instance() {
    return Context::current().scheduler();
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
    std::unique_ptr<Target> target;
    if (spareTargets_.empty()) {
        target = std::make_unique<Target>();
        target->entries.reserve(kEntriesRoom);  // reused for any target: room for a few up front
    } else {
        target = std::move(spareTargets_.back());
        spareTargets_.pop_back();
    }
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

Scheduler::Entry* Scheduler::newEntry(Target* target, Callback callback) {
    Entry* entry = nullptr;
    if (spareEntries_.empty()) {
        entry = new Entry();
        // Room for a long key up front: entries are reused for any key, and one made for a
        // short key would otherwise grow the first time it is given a long one.
        entry->key.reserve(kKeyRoom);
    } else {
        entry = spareEntries_.back().release();
        spareEntries_.pop_back();
    }
    entry->target = target;
    entry->callback = std::move(callback);
    return entry;
}

void Scheduler::recycle(std::unique_ptr<Target> target) {
    target->clear();
    spareTargets_.push_back(std::move(target));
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
    // Drops whatever the callback captured, right away, or as soon as its own call returns.
    if (!entry->running) entry->callback = nullptr;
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
    Entry* entry = newEntry(t, std::move(step));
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
    Entry* entry = newEntry(t, std::move(callback));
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
    // Retired before any callback is dropped: a callback may hold the last reference to its
    // own target, whose destructor then unschedules it again.
    Target* retiring = it->second.get();
    retiring->retired = true;
    retired_.push_back(std::move(it->second));
    targets_.erase(it);
    for (Entry* entry : retiring->entries)
        remove(entry);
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

// A callback may unschedule or replace its own entry: it is not freed under the call. The
// last call of a timer removes its entry first, so that the callback may schedule the key anew.
void Scheduler::call(Entry* entry, float dt, bool last) {
    entry->running = true;
    if (last) remove(entry);
    entry->callback(dt);
    entry->running = false;
    if (entry->removed) entry->callback = nullptr;
}

void Scheduler::run(Entry* entry, float dt) {
    Target* target = entry->target;
    if (!target->alive()) {
        remove(entry);
        return;
    }
    target->ref->retain();  // a callback may drop the last reference to its own target
    if (entry->isUpdate) {
        call(entry, dt, false);
    } else {
        entry->elapsed += dt;
        while (!entry->removed && entry->elapsed + kEpsilon >= entry->nextDue) {
            entry->elapsed -= entry->nextDue;
            entry->nextDue = entry->interval;
            bool last = entry->repeatsLeft == 0;
            if (entry->repeatsLeft > 0) --entry->repeatsLeft;
            call(entry, dt, last);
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
                Entry* spare = std::exchange(entry, nullptr);
                std::string key = std::move(spare->key);  // keeps the key's room
                *spare = Entry();
                spare->key = std::move(key);
                spareEntries_.emplace_back(spare);
            }
        std::erase(target->entries, nullptr);
        if (target->entries.empty() && !target->retired) {
            auto it = targets_.find(target->ref);
            if (it != targets_.end() && it->second.get() == target) {
                recycle(std::move(it->second));
                targets_.erase(it);
            }
        }
    }
    dirty_.clear();
    for (auto& target : retired_)
        recycle(std::move(target));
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
