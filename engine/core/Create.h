#pragma once
#include <utility>

#include "engine/core/RefPtr.h"

namespace engine {

// The one place that constructs engine objects for the factories below. A class whose
// constructor is protected lets them in with `friend struct engine::Construct;`.
struct Construct {
    template <typename T, typename... Args>
    static T* make(Args&&... args) {
        return new T(std::forward<Args>(args)...);
    }
    template <typename T>
    static void destroy(T* object) {
        delete object;
    }
};

// The factory every `T::create(...)` is: makes the object, runs its init(), and hands it to
// the autorelease pool; null (and nothing leaked) when init() refuses.
template <typename T, typename... Args>
T* create(Args&&... args) {
    T* object = Construct::make<T>(std::forward<Args>(args)...);
    if (!object->init()) {
        Construct::destroy(object);
        return nullptr;
    }
    object->autorelease();
    return object;
}

// For objects with nothing to initialise (actions, plain records): made and autoreleased.
template <typename T, typename... Args>
T* autoreleased(Args&&... args) {
    T* object = Construct::make<T>(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// Takes the reference a fresh object starts with, rather than adding one: what
// `RefPtr<T> p(new T); p->release();` said in two steps.
template <typename T, typename... Args>
RefPtr<T> adopt(Args&&... args) {
    RefPtr<T> owner(Construct::make<T>(std::forward<Args>(args)...));
    owner->release();
    return owner;
}

}  // namespace engine
