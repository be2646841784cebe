#include "engine/core/Ref.h"

#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace engine {

Ref::~Ref() {
    if (weak_) weak_->targetDied();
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
