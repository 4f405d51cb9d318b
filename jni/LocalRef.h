// An owning holder of one JNI local reference: deletes it when the holder goes, so that a long
// run of host calls cannot fill the thread's local reference table.
#pragma once

#include <jni.h>

#include <utility>

namespace engine::jni {

// T is jobject or one of its subtypes (jclass, jstring, jthrowable, ...). The holder lives on
// the stack of the thread whose JNIEnv made the reference; it must not cross threads.
template <typename T>
class LocalRef {
public:
    LocalRef() = default;
    // Takes ownership of `ref` (which may be null).
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() { reset(); }

    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept
        : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }

    T get() const { return ref_; }
    JNIEnv* env() const { return env_; }
    explicit operator bool() const { return ref_ != nullptr; }

    // Gives the reference up without deleting it (for returning it to Java).
    [[nodiscard]] T release() { return std::exchange(ref_, nullptr); }

    void reset() {
        if (ref_ && env_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;  // not owned
    T ref_ = nullptr;        // owned: deleted by reset()
};

}  // namespace engine::jni
