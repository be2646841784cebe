#pragma once
#include <utility>

namespace engine {

// An owning pointer to a reference-counted engine object: retains what it points to and
// releases it when reset or destroyed.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : ptr_(object) {
        if (ptr_) ptr_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* object) {
        if (object) object->retain();  // retain first: assigning the same object is safe
        T* old = std::exchange(ptr_, object);
        if (old) old->release();
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.ptr_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(ptr_, std::exchange(other.ptr_, nullptr));
            if (old) old->release();
        }
        return *this;
    }

    void reset() { *this = nullptr; }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }

private:
    T* ptr_ = nullptr;
};

}  // namespace engine
