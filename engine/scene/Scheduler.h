#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/TimerSettings.h"

namespace engine {

// Runs per-frame updates and timers in a fixed order: every update step by priority (lower
// first) then the order it was scheduled, then every timer in the order it was scheduled.
// So a seeded battle replays identically. Targets may unschedule themselves, or be
// destroyed, from inside their own callback: the target is kept alive until the callback
// returns and nothing of it runs afterwards. Entries added during a tick start next tick;
// removed ones are freed by the sweep at the end of a tick. A callback is called where it is
// stored, never copied, and freed entries and targets are kept for reuse: once a battle has
// warmed up, scheduling and firing allocate nothing.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr int kRepeatForever = TimerSettings::kRepeatForever;

    static Scheduler& instance();

    // `paused` is the state a target starts in when it has nothing scheduled yet (a node
    // that is not on the stage); a target that already has entries keeps its state.
    void scheduleUpdate(Ref* target, int priority, Callback step, bool paused = false);
    void unscheduleUpdate(Ref* target);
    // Every timer call takes (target, key, callback, when). Scheduling a key that is already
    // there replaces that timer.
    void schedule(Ref* target, const std::string& key, Callback callback, TimerSettings timing = {},
                  bool paused = false);
    void scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay,
                      bool paused = false);
    void unschedule(Ref* target, const std::string& key);
    void unscheduleAll(Ref* target);
    bool isScheduled(const Ref* target, const std::string& key) const;

    // A paused target keeps its timers' remaining time; resuming continues them.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void tick(float dt);
    // Drops every entry (a fresh director, a test case).
    void reset();
    size_t entryCount() const;

private:
    struct Target;
    struct Entry;

    friend class Context;
    friend std::default_delete<Scheduler>;
    Scheduler();
    ~Scheduler();

    Target* targetFor(Ref* target, bool paused);
    Target* findTarget(const Ref* target) const;
    Entry* findEntry(const Target* target, const std::string& key, bool update) const;
    Entry* newEntry(Target* target, Callback callback);
    void add(Entry* entry);
    void place(Entry* entry);
    void remove(Entry* entry);
    void call(Entry* entry, float dt, bool last);
    void run(Entry* entry, float dt);
    void recycle(std::unique_ptr<Target> target);
    void sweep();

    std::pmr::unsynchronized_pool_resource mapNodes_;
    std::pmr::unordered_map<const Ref*, std::unique_ptr<Target>> targets_;  // lookups only, on mapNodes_
    std::vector<std::unique_ptr<Target>> retired_;  // unscheduled whole, freed by the next sweep
    std::vector<std::unique_ptr<Target>> spareTargets_;
    std::vector<std::unique_ptr<Entry>> spareEntries_;
    std::vector<Target*> dirty_;   // targets with removed entries
    std::vector<Entry*> updates_;  // sorted by (priority, order)
    std::vector<Entry*> timers_;   // by order
    std::vector<Entry*> added_;    // scheduled during a tick
    uint64_t nextOrder_ = 0;
    size_t removedCount_ = 0;
    bool ticking_ = false;
};

}  // namespace engine
