// An owning pointer for Ref objects: retains what it holds and releases it when it lets go.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainObject(); }  // NOLINT: implicit like a raw pointer
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) { retainObject(); }  // NOLINT
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        // Retain first: assigning the pointer already held must not free it.
        if (object) object->retain();
        releaseObject();
        object_ = object;
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }  // NOLINT: hands out a non-owning pointer

private:
    void retainObject() { if (object_) object_->retain(); }
    void releaseObject() { if (object_) object_->release(); }

    T* object_ = nullptr;
};

}  // namespace engine
