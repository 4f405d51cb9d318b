// The Java VM, per-thread environments, static method lookup and the JNI string conversions.
#include "jni/JniFacility.h"

#include "engine/core/Log.h"
#include "jni/ModifiedUtf8.h"

namespace engine::jni {

namespace {

JavaVM* gJavaVM = nullptr;  // not owned; set at load, before any host call

// Detaches, when its thread ends, a thread that currentEnv() attached: an attached thread that
// ends without detaching stays alive in the VM for good.
struct AttachedThread {
    JavaVM* vm = nullptr;  // the VM this thread was attached to, not owned; null when not ours
    AttachedThread() = default;
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;
    ~AttachedThread() {
        if (vm && vm == gJavaVM) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread tAttachedThread;

// The toString() of a throwable, for the log; never leaves an exception pending.
std::string describe(JNIEnv* env, jthrowable thrown) {
    if (!thrown) return "unknown exception";
    LocalRef<jclass> thrownClass(env, env->GetObjectClass(thrown));
    jmethodID toString = env->GetMethodID(thrownClass.get(), "toString", "()Ljava/lang/String;");
    if (!toString) {
        env->ExceptionClear();
        return "unknown exception";
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "exception whose toString() threw";
    }
    return fromJavaString(env, text.get());
}

// Clears the pending exception, if any, and returns its description.
std::string takeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return "no exception";
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    return describe(env, thrown.get());
}

}  // namespace

void setJavaVM(JavaVM* vm) { gJavaVM = vm; }

JavaVM* javaVM() { return gJavaVM; }

jint onLoad(JavaVM* vm) {
    void* env = nullptr;
    if (!vm || vm->GetEnv(&env, kJniVersion) != JNI_OK) {
        ENGINE_LOG_ERROR("JNI: the VM does not offer JNI version 0x%x", static_cast<unsigned>(kJniVersion));
        return JNI_ERR;
    }
    setJavaVM(vm);
    return kJniVersion;
}

JNIEnv* currentEnv() {
    JavaVM* vm = gJavaVM;
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, kJniVersion);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) {
        ENGINE_LOG_ERROR("JNI: GetEnv failed with %d", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK || !env) {
        ENGINE_LOG_ERROR("JNI: could not attach the thread to the VM");
        return nullptr;
    }
    tAttachedThread.vm = vm;
    return static_cast<JNIEnv*>(env);
}

StaticMethod findStaticMethod(const char* classPath, const char* name, const char* signature) {
    StaticMethod found;
    if (!gJavaVM) return found;
    if (!classPath || !name || !signature) {
        ENGINE_LOG_ERROR("JNI: static method lookup needs a class path, a name and a signature");
        return found;
    }
    JNIEnv* env = currentEnv();
    if (!env) return found;
    // JNI calls made with an exception pending are undefined: report one left behind earlier
    // rather than let it break this lookup.
    clearPendingException(env, "exception left pending before a lookup");

    LocalRef<jclass> classRef(env, env->FindClass(classPath));
    if (!classRef) {
        ENGINE_LOG_ERROR("JNI: class %s not found: %s", classPath, takeException(env).c_str());
        return found;
    }
    jmethodID methodId = env->GetStaticMethodID(classRef.get(), name, signature);
    if (!methodId) {
        ENGINE_LOG_ERROR("JNI: static method %s.%s%s not found: %s", classPath, name, signature,
                         takeException(env).c_str());
        return found;  // classRef deletes the class reference
    }
    found.env = env;
    found.classRef = std::move(classRef);
    found.methodId = methodId;
    return found;
}

bool clearPendingException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    const std::string text = takeException(env);
    ENGINE_LOG_ERROR("JNI: %s: %s", context ? context : "call", text.c_str());
    return true;
}

LocalRef<jstring> newJavaString(JNIEnv* env, std::string_view utf8) {
    if (!env) return {};
    const std::string modified = toModifiedUtf8(utf8);
    LocalRef<jstring> text(env, env->NewStringUTF(modified.c_str()));
    if (!text) clearPendingException(env, "NewStringUTF failed");
    return text;
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringUTFLength(text);
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearPendingException(env, "GetStringUTFChars failed");
        return {};
    }
    std::string result = fromModifiedUtf8(std::string_view(chars, static_cast<std::size_t>(length)));
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

}  // namespace engine::jni
