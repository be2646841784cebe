#pragma once
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

// A reference that does not keep its target alive and reads null once the target has been
// destroyed: a homing bullet's target, an emitter's owner. Check it at every use.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : target_(target), control_(WeakControl::of(target)) {
        if (control_) control_->addWeak();
    }
    WeakRef(const WeakRef& other) : target_(other.target_), control_(other.control_) {
        if (control_) control_->addWeak();
    }
    WeakRef(WeakRef&& other) noexcept
        : target_(std::exchange(other.target_, nullptr)), control_(std::exchange(other.control_, nullptr)) {}
    ~WeakRef() { drop(); }

    WeakRef& operator=(const WeakRef& other) {
        if (this != &other) {
            WeakRef copy(other);
            swap(copy);
        }
        return *this;
    }
    WeakRef& operator=(WeakRef&& other) noexcept {
        WeakRef moved(std::move(other));
        swap(moved);
        return *this;
    }
    WeakRef& operator=(T* target) { return *this = WeakRef(target); }

    // The target, or null once it is gone.
    T* get() const { return control_ && control_->alive() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = WeakRef(); }

private:
    void swap(WeakRef& other) noexcept {
        std::swap(target_, other.target_);
        std::swap(control_, other.control_);
    }
    void drop() {
        if (control_) control_->dropWeak();
        target_ = nullptr;
        control_ = nullptr;
    }

    T* target_ = nullptr;
    WeakControl* control_ = nullptr;
};

}  // namespace engine
