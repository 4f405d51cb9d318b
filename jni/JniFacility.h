// The native side's way into the Java host: it knows the Java VM, hands out the calling thread's
// JNIEnv and finds static methods of host classes. With no VM every lookup fails at once, so the
// game runs without a host and takes its fallbacks.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "jni/LocalRef.h"

namespace engine::jni {

// The JNI version asked of the VM and returned from the library's load hook.
constexpr jint kJniVersion = JNI_VERSION_1_6;

// The VM is not owned. Set it once, before any host call (by onLoad, or by whoever created the
// VM); null forgets it, after which every lookup fails again.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// What the game library's JNI_OnLoad does and returns: keeps the VM if it offers kJniVersion and
// answers kJniVersion; JNI_ERR (and the VM is not kept) otherwise.
jint onLoad(JavaVM* vm);

// The calling thread's environment. A thread that is not attached yet is attached and is
// detached again when it ends. Null with no VM or when attaching fails.
JNIEnv* currentEnv();

// A static method found for one call. Valid only on the thread that found it and until it goes:
// the class is a local reference, deleted with this object.
struct StaticMethod {
    JNIEnv* env = nullptr;  // the finding thread's, not owned
    LocalRef<jclass> classRef;
    jmethodID methodId = nullptr;

    explicit operator bool() const { return methodId != nullptr; }
};

// Looks up `signature` (JNI form, "(Ljava/lang/String;F)F") of static method `name` in the class
// at `classPath` ("org/pkg/Name"). On failure the result is empty: the Java exception that the
// lookup raised is cleared, an error line is logged and no local reference is left behind. With
// no VM it fails silently, without touching JNI.
StaticMethod findStaticMethod(const char* classPath, const char* name, const char* signature);

// After a call into Java: when an exception is pending, clears it, logs
// "JNI: <context>: <the exception's toString()>" and returns true. False (and no log) otherwise,
// or when env is null.
bool clearPendingException(JNIEnv* env, const char* context);

// A new Java string with the text of `utf8` (standard UTF-8, NUL and characters past U+FFFF
// included). Empty on failure (the exception is cleared and logged) or when env is null.
LocalRef<jstring> newJavaString(JNIEnv* env, std::string_view utf8);

// The text of a Java string as standard UTF-8; empty for a null string or a null env.
std::string fromJavaString(JNIEnv* env, jstring text);

}  // namespace engine::jni
