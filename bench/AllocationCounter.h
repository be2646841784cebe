#pragma once
#include <cstdint>
#include <map>
#include <string>

// The bench program's own global operator new counts every heap allocation made on the thread
// that opened a count, and can remember the call stack of each one, so a figure can say
// not only how many allocations a frame makes but whose code asked for them.
//
//     AllocationCount count(/*withStacks=*/true);
//     runFrames();
//     AllocationTally tally = count.finish();   // tally.engine, tally.other, tally.byPlace
//
// Counting costs almost nothing while no count is open, so the timing benchmarks of the
// same program are unaffected.

// Who asked for an allocation. Engine: the engine's own bookkeeping (the innermost function of
// ours on the stack, inlined calls included, was written under engine/). Objects the game asks
// the engine to make (a sprite from its factory, a name it hands over) are counted as the
// caller's: factories, constructors and setters pass the allocation out to whoever called them.
struct AllocationTally {
    uint64_t total = 0;
    uint64_t engine = 0;
    uint64_t other = 0;         // the game, the benchmark, or libraries called from them
    uint64_t otherThreads = 0;  // made on other threads meanwhile (not attributed)
    uint64_t unrecorded = 0;
    uint64_t unnamed = 0;  // on stacks where no function of ours could be named  // stacks beyond the table's
                           // room (counted in total, not placed)
    // "engine::Scheduler::run <- engine::Scheduler::tick": how many allocations each place made
    // (the owning function and its caller), the engine's and the others' apart.
    std::map<std::string, uint64_t> enginePlaces;
    std::map<std::string, uint64_t> otherPlaces;
};

class AllocationCount {
public:
    explicit AllocationCount(bool withStacks);
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Stops counting and, with stacks, attributes each allocation (this runs addr2line once).
    AllocationTally finish();

private:
    bool withStacks_;
    bool finished_ = false;
};
