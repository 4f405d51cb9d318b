// Every host call takes the same road: find the method anew, make the Java strings, call, copy a
// string result, and let every local reference go before returning. A Java exception is cleared
// and logged at once and the call then gives its fallback, so none is ever left pending.
#include "services/UtilsJNIFunctions.h"

#include <array>

#include "jni/JniFacility.h"
#include "rules/GameVocabulary.h"
#include "services/HostStartLabels.h"

namespace jni = engine::jni;

namespace {

constexpr const char* kNoArguments = "()V";
constexpr const char* kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kMeasureText = "(Ljava/lang/String;F)F";
constexpr const char* kSixStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;)V";

// A Java string for a native text, a Java null for a null one. False when a non-null text could
// not be converted (the facility has already cleared and logged the exception).
bool javaStringFor(JNIEnv* env, const char* text, jni::LocalRef<jstring>* out) {
    if (!text) return true;
    *out = jni::newJavaString(env, text);
    return static_cast<bool>(*out);
}

void callWithoutArguments(const char* classPath, const char* name) {
    jni::StaticMethod method = jni::findStaticMethod(classPath, name, kNoArguments);
    if (!method) return;
    method.env->CallStaticVoidMethod(method.classRef.get(), method.methodId);
    jni::clearPendingException(method.env, name);
}

float measureText(const char* name, const char* text, float fontSize) {
    jni::StaticMethod method = jni::findStaticMethod(kHostUtilityClass, name, kMeasureText);
    if (!method) return kNoTextMeasurement;
    jni::LocalRef<jstring> javaText;
    if (!javaStringFor(method.env, text, &javaText)) return kNoTextMeasurement;
    std::array<jvalue, 2> arguments{};
    arguments[0].l = javaText.get();
    arguments[1].f = fontSize;
    const jfloat measured =
        method.env->CallStaticFloatMethodA(method.classRef.get(), method.methodId, arguments.data());
    if (jni::clearPendingException(method.env, name)) return kNoTextMeasurement;
    return measured;
}

}  // namespace

void UtilsJNIFunctions::printMemInfo() { callWithoutArguments(kHostUtilityClass, "printMemInfo"); }

std::string UtilsJNIFunctions::getLocalString(const char* key) {
    const std::string fallback = key ? key : "";
    jni::StaticMethod method = jni::findStaticMethod(kHostActivityClass, "getLocalString", kStringToString);
    if (!method) return fallback;
    jni::LocalRef<jstring> javaKey;
    if (!javaStringFor(method.env, key, &javaKey)) return fallback;
    jvalue argument{};
    argument.l = javaKey.get();
    jni::LocalRef<jstring> text(method.env, static_cast<jstring>(method.env->CallStaticObjectMethodA(
                                                method.classRef.get(), method.methodId, &argument)));
    if (jni::clearPendingException(method.env, "getLocalString")) return fallback;
    return jni::fromJavaString(method.env, text.get());
}

float UtilsJNIFunctions::getTextRequiredWidth(const char* text, float fontSize) {
    return measureText("getTextRequiredWidth", text, fontSize);
}

float UtilsJNIFunctions::getTextRequiredHeight(const char* text, float fontSize) {
    return measureText("getTextRequiredHeight", text, fontSize);
}

void UtilsJNIFunctions::eventGameStarted(GameSinglePlayerMode playerMode, GameTwisterMode twisterMode,
                                         GameTypeDetails winTarget, GameWinConditionType winCondition,
                                         GameComplexity complexity, GameDrawMode drawMode) {
    jni::StaticMethod method = jni::findStaticMethod(kHostActivityClass, "logGameStart", kSixStrings);
    if (!method) return;

    const std::array<std::string, 6> sent =
        hostStartLabels(playerMode, twisterMode, winTarget, winCondition, complexity, drawMode);
    std::array<jni::LocalRef<jstring>, 6> javaLabels;
    std::array<jvalue, 6> arguments{};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        javaLabels[i] = jni::newJavaString(method.env, sent[i]);
        if (!javaLabels[i]) return;  // already logged; a half-filled event is worth nothing
        arguments[i].l = javaLabels[i].get();
    }
    method.env->CallStaticVoidMethodA(method.classRef.get(), method.methodId, arguments.data());
    jni::clearPendingException(method.env, "logGameStart");
    // javaLabels goes before method, so the six strings are deleted before the class reference.
}

void UtilsJNIFunctions::eventGameWon() { callWithoutArguments(kHostActivityClass, "logGameWonEvent"); }
void UtilsJNIFunctions::eventGameLost() { callWithoutArguments(kHostActivityClass, "logGameLostEvent"); }
void UtilsJNIFunctions::eventGameQuit() { callWithoutArguments(kHostActivityClass, "logGameQuitEvent"); }
void UtilsJNIFunctions::eventGameHelp() { callWithoutArguments(kHostActivityClass, "logGameOnHelpEvent"); }
