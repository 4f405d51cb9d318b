// The game library's doors for Java: the load hook that hands the VM to the JNI facility, and the
// launcher's native entry, which runs the game until its window closes.
#include <jni.h>

#include <string>
#include <vector>

#include "app/Launcher.h"
#include "jni/JniFacility.h"
#include "jni/LocalRef.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return engine::jni::onLoad(vm); }

// org.spectra.host.SpectraActivity: private static native int nativeMain(String[] args)
extern "C" JNIEXPORT jint JNICALL Java_org_spectra_host_SpectraActivity_nativeMain(JNIEnv* env, jclass,
                                                                                 jobjectArray javaArgs) {
    std::vector<std::string> args;
    const jsize count = javaArgs ? env->GetArrayLength(javaArgs) : 0;
    for (jsize i = 0; i < count; ++i) {
        engine::jni::LocalRef<jstring> arg(env, static_cast<jstring>(env->GetObjectArrayElement(javaArgs, i)));
        args.push_back(engine::jni::fromJavaString(env, arg.get()));
    }
    return app::launch(args);
}
