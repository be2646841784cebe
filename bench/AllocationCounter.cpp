#include "bench/AllocationCounter.h"

#include <execinfo.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// ---- the hook: runs inside operator new, so it allocates nothing itself ----

constexpr int kDepth = 32;
// Must stay a power of two, because the probe wraps with a mask of kSlots - 1: slot 16383 is
// followed by slot 0.
constexpr size_t kSlots = size_t{1} << 14;  // distinct stacks a count can tell apart

// One distinct stack and how often it was seen. A hash of 0 means the slot is free, so zeroing the
// table empties it.
struct StackSlot {
    uint64_t hash;
    uint64_t count;
    int depth;
    void* frames[kDepth];
};

StackSlot* g_slots = nullptr;  // malloc'ed while no count is open
std::atomic<bool> g_counting{false};
bool g_withStacks = false;
pthread_t g_thread;
uint64_t g_total = 0;
uint64_t g_unrecorded = 0;
// Atomic because several threads may add to it at once, while g_total and the table are changed
// only by the thread that opened the count.
std::atomic<uint64_t> g_otherThreads{0};
// Set while a stack is being taken: if backtrace allocates through operator new, the nested call
// is added to g_total but returns before it can recurse or touch the table.
thread_local bool t_inHook = false;

// Does the counting for one allocation. Allocations on other threads only raise their own counter,
// and without stacks the work ends at the total. Otherwise the stack is hashed and its slot found
// or claimed.
__attribute__((noinline)) void noteAllocation() {
    if (!g_counting.load(std::memory_order_relaxed)) return;
    if (!pthread_equal(pthread_self(), g_thread)) {
        g_otherThreads.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    ++g_total;
    if (!g_withStacks || t_inHook) return;
    t_inHook = true;
    void* frames[kDepth];
    int depth = backtrace(frames, kDepth);
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
        hash = (hash ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
    hash |= 1;  // 0 marks a free slot
    // Linear probing from the hash's low 14 bits: a matching slot gains one, and the first free
    // slot takes a new stack. Slots are not released during a count, so meeting a free one proves
    // the stack is new.
    for (size_t probe = 0; probe < kSlots; ++probe) {
        StackSlot& slot = g_slots[(hash + probe) & (kSlots - 1)];
        if (slot.hash == hash) {
            ++slot.count;
            break;
        }
        if (slot.hash == 0) {
            slot.hash = hash;
            slot.count = 1;
            slot.depth = depth;
            std::memcpy(slot.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
            break;
        }
        // Reached on the last probe only when the whole table is taken by other stacks; the
        // allocation is then in the total but has no place.
        if (probe + 1 == kSlots) ++g_unrecorded;
    }
    t_inHook = false;
}

void* allocate(std::size_t size) {
    noteAllocation();
    // malloc(0) may return null, which would read as out of memory here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    noteAllocation();
    auto alignment = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at alignment 16
    // become 32. A size of 0 stays 0 and is replaced by one full alignment below.
    size = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, size ? size : alignment)) return p;
    throw std::bad_alloc();
}

// ---- attribution, after the count: addr2line names every frame, inlined ones included ----

struct ExecutableRange {
    // Starts as an empty range (low above high), so if no executable segment is found no address
    // falls inside it and nothing gets named.
    uintptr_t base = 0, low = UINTPTR_MAX, high = 0;
};

// Callback for dl_iterate_phdr: returning 0 moves on to the next loaded object, and 1 stops the
// walk once the main program is found. The range spans its executable segments, where return
// addresses lie.
int findExecutable(dl_phdr_info* info, size_t, void* data) {
    auto* range = static_cast<ExecutableRange*>(data);
    if (info->dlpi_name && info->dlpi_name[0]) return 0;  // the main program has no name
    range->base = info->dlpi_addr;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        range->low = std::min<uintptr_t>(range->low, info->dlpi_addr + segment.p_vaddr);
        range->high = std::max<uintptr_t>(range->high, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
    }
    return 1;
}

// "engine::Sprite* engine::create<engine::Sprite>()" -> "engine::create<engine::Sprite>".
std::string qualifiedName(std::string name) {
    // The braces matter: they raise the depth in the scan below, so neither the parenthesis nor
    // the space of the original spelling is taken for the start of the arguments or the end of a
    // return type.
    for (size_t at; (at = name.find("(anonymous namespace)")) != std::string::npos;)
        name.replace(at, 21, "{anon}");
    // Operators leave early because their names can hold spaces or angle brackets: "operator
    // new(unsigned long)" gives "operator new", where the scan would keep just "new".
    if (name.starts_with("operator")) return name.substr(0, name.find('('));
    int depth = 0;
    size_t cut = name.size(), lastSpace = std::string::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '{' || c == '[') ++depth;
        if (c == '>' || c == '}' || c == ']') --depth;
        if (depth == 0 && c == '(') {
            cut = i;
            break;
        }
        if (depth == 0 && c == ' ') lastSpace = i;
    }
    std::string head = name.substr(0, cut);
    // Drops what stands before the last top-level space, the return type. Spaces inside template
    // arguments were passed over, and a trailing "const" comes after the cut.
    if (lastSpace != std::string::npos && lastSpace < cut) head = head.substr(lastSpace + 1);
    return head;
}

// Splits "a::b<c::d>::e" at the top-level "::" into {"a", "b<c::d>", "e"}.
std::vector<std::string> components(const std::string& name) {
    // Starts with one empty part, so even an empty name yields one component and callers may use
    // back() freely.
    std::vector<std::string> parts(1);
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '{' || c == '[') ++depth;
        if (c == '>' || c == '}' || c == ']') --depth;
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            parts.emplace_back();
            ++i;
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

// "create<engine::Sprite>" -> "create", "format[abi:cxx11]" -> "format".
std::string withoutTemplate(const std::string& part) {
    return part.substr(0, part.find_first_of("<["));
}

// Whose source a frame is, from the file addr2line names for it: inlined calls keep the file
// they were written in, so a lambda of the game inlined into the engine still reads as the
// game's. Anything outside the tree (the standard library's headers, libraries) and the
// counting hook itself decide nothing.
enum class Side { Engine, Other, Library };

// The path inside the source tree, or empty for a file outside it. The compiler cache is
// shared between checkouts, so an object may name its sources by another checkout's path
// ("/work/other/build/../engine/scene/Node.cpp"): the tree is known by its top folders, not by
// where this checkout lies. System headers and libraries live under /usr.
std::string pathInTree(const std::string& file) {
    if (file.empty() || file.starts_with("/usr/")) return {};
    const std::string path = std::filesystem::path(file).lexically_normal().generic_string();
    const std::string root = std::string(ZEPHRAK_BENCH_SOURCE_ROOT) + "/";
    if (path.starts_with(root)) return path.substr(root.size());
    size_t first = std::string::npos;
    for (const char* folder : {"/engine/", "/src/", "/host/", "/bench/", "/tests/", "/tools/"})
        first = std::min(first, path.find(folder));
    return first == std::string::npos ? std::string() : path.substr(first + 1);
}

Side sideOf(const std::string& file) {
    const std::string inTree = pathInTree(file);
    if (inTree.empty()) return Side::Library;
    if (inTree.starts_with("bench/AllocationCounter.")) return Side::Library;
    return inTree.starts_with("engine/") ? Side::Engine : Side::Other;
}

// An engine function that makes or stores something for its caller: the allocation is the
// caller's request (a factory's new object, a setter's copy of the caller's text).
bool passesOut(const std::string& name) {
    std::vector<std::string> parts = components(name);
    std::string last = withoutTemplate(parts.back());
    // A constructor repeats its class name: "engine::Sprite::Sprite" splits into engine, Sprite,
    // Sprite. Template arguments are dropped first, so "Box<int>::Box" matches too.
    if (parts.size() >= 2 && last == withoutTemplate(parts[parts.size() - 2])) return true;  // constructor
    if (parts.size() >= 2 && withoutTemplate(parts[parts.size() - 2]) == "Construct") return true;
    return last.starts_with("create") || last.starts_with("init") || last.starts_with("set") ||
           last == "autoreleased" || last == "adopt" || last == "make" ||
           last == "format";  // the text the caller asked for
}

struct FrameFunction {
    std::string name;  // as qualifiedName gives it
    std::string file;  // its source file, with the line cut off
};

struct Frame {
    std::vector<FrameFunction> functions;  // innermost first, inlined calls expanded
};

// Runs addr2line in batches and reads its output back into a map keyed by the return address as it
// was recorded, so stacks can be looked up directly. With 4500 addresses there are three runs, of
// 2000, 2000 and 500. If a run cannot start, the names gathered so far are returned.
std::unordered_map<uintptr_t, Frame> nameFrames(const std::vector<uintptr_t>& addresses,
                                                const ExecutableRange& range) {
    std::unordered_map<uintptr_t, Frame> named;
    const size_t kBatch = 2000;
    for (size_t from = 0; from < addresses.size(); from += kBatch) {
        // The process id is written out because /proc/self would mean addr2line's own process.
        // With -a each answer opens with its address, and -f and -i follow it with a function line
        // and a file line per inlined level.
        std::string command = "addr2line -C -f -i -a -e /proc/" + std::to_string(getpid()) + "/exe";
        size_t to = std::min(addresses.size(), from + kBatch);
        for (size_t i = from; i < to; ++i) {
            char text[32];
            // Subtracting the base turns a run-time address into the one in the file: return
            // address 0x5001235 with base 0x5000000 is asked for as 0x1234.
            std::snprintf(
                text, sizeof text, " 0x%lx",
                static_cast<unsigned long>(addresses[i] - 1 - range.base));  // the call, not the return
            command += text;
        }
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return named;
        char line[4096];
        // One before the batch, since the first address line steps it forward; for the first batch
        // it wraps around and returns to 0.
        size_t index = from - 1;
        bool functionLine = false;
        while (std::fgets(line, sizeof line, pipe)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            if (text.starts_with("0x") && text.find(' ') == std::string::npos) {
                ++index;
                functionLine = true;
                continue;
            }
            if (index >= to) break;
            auto& functions = named[addresses[index]].functions;
            // Lines after an address alternate between function and "file:line". Cutting at the
            // last colon turns "a/b.cpp:42" into "a/b.cpp".
            if (functionLine)
                functions.push_back({qualifiedName(text), {}});
            else if (!functions.empty())
                functions.back().file = text.substr(0, text.rfind(':'));
            functionLine = !functionLine;
        }
        pclose(pipe);
    }
    return named;
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// The nothrow forms must report failure as null, so the bad_alloc is caught here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
// Memory from malloc and from aligned_alloc is both released with free, so all the delete forms do
// the same.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

// Prepares the table and zeroes the counters before counting is switched on last, so the setup
// leaves no trace in the figures. The table is kept for later counts and cleared for each one that
// wants stacks.
AllocationCount::AllocationCount(bool withStacks) : withStacks_(withStacks) {
    if (withStacks_) {
        void* warm[4];
        backtrace(warm, 4);  // the first call loads the unwinder, which allocates
        if (!g_slots) g_slots = static_cast<StackSlot*>(std::malloc(sizeof(StackSlot) * kSlots));
        std::memset(g_slots, 0, sizeof(StackSlot) * kSlots);
    }
    g_total = 0;
    g_unrecorded = 0;
    g_otherThreads = 0;
    g_withStacks = withStacks_;
    g_thread = pthread_self();
    g_counting = true;
}

// Closes the count when finish() was not reached, for instance after an exception.
AllocationCount::~AllocationCount() {
    g_counting = false;
}

// Attributes stacks on the first call only; a later call, or a count without stacks, returns just
// the totals with engine and other left at 0.
AllocationTally AllocationCount::finish() {
    // Must come first: the strings and maps built below use operator new, and would otherwise
    // change the table while it is being read.
    g_counting = false;
    AllocationTally tally;
    tally.total = g_total;
    tally.otherThreads = g_otherThreads;
    tally.unrecorded = g_unrecorded;
    if (finished_ || !withStacks_) {
        finished_ = true;
        return tally;
    }
    finished_ = true;

    ExecutableRange range;
    dl_iterate_phdr(findExecutable, &range);
    std::vector<uintptr_t> addresses;
    std::unordered_map<uintptr_t, bool> seen;
    for (size_t s = 0; s < kSlots; ++s)
        for (int i = 0; g_slots[s].hash && i < g_slots[s].depth; ++i) {
            auto address = reinterpret_cast<uintptr_t>(g_slots[s].frames[i]);
            // Keeps addresses of the main program only, each once, however many stacks share it.
            if (address < range.low || address >= range.high || seen[address]) continue;
            seen[address] = true;
            addresses.push_back(address);
        }
    std::unordered_map<uintptr_t, Frame> named = nameFrames(addresses, range);

    for (size_t s = 0; s < kSlots; ++s) {
        const StackSlot& slot = g_slots[s];
        if (!slot.hash) continue;
        struct Ours {
            std::string name;
            bool engine;
        };
        std::vector<Ours> ours;  // our functions, innermost first
        for (int i = 0; i < slot.depth; ++i) {
            auto it = named.find(reinterpret_cast<uintptr_t>(slot.frames[i]));
            if (it == named.end()) continue;  // a library's own frame
            for (const FrameFunction& function : it->second.functions) {
                Side side = sideOf(function.file);
                if (side == Side::Library) continue;
                std::string label = function.name;
                if (components(label).size() == 1)  // an inlined lambda or helper: say where it is
                    label += " (" + function.file.substr(function.file.rfind('/') + 1) + ")";
                ours.push_back({label, side == Side::Engine});
            }
        }
        if (ours.empty()) tally.unnamed += slot.count;
        size_t owner = 0;
        // A helper working for a constructor or factory (a sequence copying its actions) is
        // that one's request too.
        auto handsOver = [&](size_t i) {
            return passesOut(ours[i].name) ||
                   (i + 1 < ours.size() && ours[i + 1].engine && passesOut(ours[i + 1].name));
        };
        // Passes the allocation outward while the current owner is engine code that hands over.
        // For a sprite made by engine::Sprite::create from a game function, the owner moves to the
        // game function. The outermost function of ours stays the owner when nobody is left to
        // pass to.
        while (owner + 1 < ours.size() && ours[owner].engine && handsOver(owner))
            ++owner;
        // A stack with no function of ours counts as other as well as unnamed.
        bool engine = !ours.empty() && ours[owner].engine;
        std::string place = ours.empty() ? "(no frame of ours)" : ours[owner].name;
        if (owner + 1 < ours.size()) place += " <- " + ours[owner + 1].name;
        (engine ? tally.engine : tally.other) += slot.count;
        (engine ? tally.enginePlaces : tally.otherPlaces)[place] += slot.count;
    }
    return tally;
}
