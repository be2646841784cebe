#include "engine/core/Ref.h"

#include <atomic>
#include <cassert>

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

WeakControl* WeakControl::of(Ref* target) {
    if (!target) return nullptr;
    if (!target->weak_) target->weak_ = new WeakControl();
    return target->weak_;
}

void WeakControl::dropWeak() {
    if (--weakCount_ == 0) delete this;
}

void WeakControl::targetDied() {
    alive_ = false;
    dropWeak();
}

}  // namespace engine
