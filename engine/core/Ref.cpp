#include "engine/core/Ref.h"

#include <atomic>
#include <cassert>
#include <vector>

#include "engine/core/AutoreleasePool.h"

namespace engine {

namespace {
// Objects may be made on the network threads too.
std::atomic<long> g_live{0};
}  // namespace

Ref::Ref() {
    g_live.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() {
    g_live.fetch_sub(1, std::memory_order_relaxed);
    if (weak_) weak_->targetDied();
}

long Ref::liveCount() {
    return g_live.load(std::memory_order_relaxed);
}

void Ref::retain() {
    assert(refs_ > 0 && "retain on a dead object");
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0 && "release on a dead object");
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

namespace {

// Controls whose object and weak references are all gone, kept for the next object that is
// watched: a battle that keeps making and watching bullets stops allocating them. Engine
// objects live on the engine thread (their counts are plain integers), so this list does too.
std::vector<WeakControl*>& spareControls() {
    static auto* spare = new std::vector<WeakControl*>();  // outlives every object
    return *spare;
}

}  // namespace

WeakControl* WeakControl::of(Ref* target) {
    if (!target) return nullptr;
    if (!target->weak_) {
        auto& spare = spareControls();
        if (spare.empty()) {
            target->weak_ = new WeakControl();
        } else {
            target->weak_ = spare.back();
            spare.pop_back();
            *target->weak_ = WeakControl();
        }
    }
    return target->weak_;
}

void WeakControl::dropWeak() {
    if (--weakCount_ == 0) spareControls().push_back(this);
}

void WeakControl::targetDied() {
    alive_ = false;
    dropWeak();
}

}  // namespace engine
