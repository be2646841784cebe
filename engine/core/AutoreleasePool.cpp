#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/services/Context.h"

namespace engine {

AutoreleasePool::AutoreleasePool() = default;

AutoreleasePool::~AutoreleasePool() {
    drain();
}

AutoreleasePool& AutoreleasePool::instance() {
    return Context::current().pool();
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    if (draining_) return;  // a destructor draining again: the loop below takes what it added
    draining_ = true;
    while (!objects_.empty()) {
        // Swapped rather than moved: both lists keep their room for the next frame.
        releasing_.swap(objects_);
        for (Ref* object : releasing_)
            object->release();
        releasing_.clear();
    }
    draining_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
