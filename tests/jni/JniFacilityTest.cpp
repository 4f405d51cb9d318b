// The JNI facility against a real VM with checked JNI: lookups that succeed and fail, calls of
// the shapes the host bridge makes, exceptions, strings across the bridge, threads, and no local
// reference left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/TestJavaVm.h"
#include "engine/core/Log.h"
#include "jni/JniFacility.h"

namespace {

using engine::LogCapture;
using engine::jni::LocalRef;
using engine::jni::StaticMethod;
namespace jni = engine::jni;

// Slash-separated class path, the form FindClass takes. The expected log lines of the failed
// lookups spell this path out again, so a rename has to change both places.
constexpr const char* kProbe = "org/spectra/jnitest/Probe";
// One String in, one String out. Any method named to callStringMethod() must have exactly this
// signature, since the lookup matches name and signature together.
constexpr const char* kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";

// Each test runs in its own local frame, so a reference one test leaks cannot count against the
// next when the whole binary runs in one process.
class JniVm : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running. The 16 is the capacity the VM
    // guarantees for the frame, not a number the test must stay under.
    void SetUp() override {
        env = jni::currentEnv();
        ASSERT_NE(env, nullptr);
        ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    }
    // The pending exception is reported first and then cleared, so it fails this test but does not
    // reach the next one. Popping the frame with null frees the local references made since
    // SetUp() and carries none to the outer frame.
    void TearDown() override {
        EXPECT_FALSE(env->ExceptionCheck()) << "a test left an exception pending";
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
    }

    // Looks the method up afresh and works through the environment the lookup returned, not the
    // fixture's, so it can also be called from a worker thread. Failures come back as marker texts
    // in angle brackets, which then show up in the caller's failed comparison.
    std::string callStringMethod(const char* name, const std::string& argument) {
        StaticMethod method = jni::findStaticMethod(kProbe, name, kStringToString);
        if (!method) return "<lookup failed>";
        LocalRef<jstring> javaArgument = jni::newJavaString(method.env, argument);
        LocalRef<jstring> result(method.env, static_cast<jstring>(method.env->CallStaticObjectMethod(
                                                 method.classRef.get(), method.methodId, javaArgument.get())));
        // This has to come before the result is read: few JNI functions may be called while an
        // exception is pending, and a call that threw has no usable result.
        if (jni::clearPendingException(method.env, name)) return "<threw>";
        return jni::fromJavaString(method.env, result.get());
    }

    // Belongs to the thread that runs the test. A JNIEnv is valid on its own thread only, so
    // worker threads must fetch theirs.
    JNIEnv* env = nullptr;
};

TEST_F(JniVm, TheCreatingThreadUsesItsOwnEnvironmentAndTheLoadHookKeepsTheVm) {
    EXPECT_EQ(env, testvm::mainEnv());
    EXPECT_EQ(jni::currentEnv(), env);
    JavaVM* vm = jni::javaVM();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(jni::onLoad(vm), jni::kJniVersion);

    // Created after the accepted load, so the single message counted below belongs to the refused
    // one.
    LogCapture capture;
    EXPECT_EQ(jni::onLoad(nullptr), JNI_ERR);
    EXPECT_EQ(jni::javaVM(), vm) << "a refused load must not drop the VM already known";
    EXPECT_EQ(capture.messages().size(), 1u);
}

TEST_F(JniVm, FindsAStaticMethodWithItsClassAndEnvironment) {
    StaticMethod method = jni::findStaticMethod(kProbe, "getLocalString", kStringToString);
    ASSERT_TRUE(method);
    EXPECT_EQ(method.env, env);
    ASSERT_TRUE(method.classRef);
    // The holder must own a local reference, because it will delete it as one.
    EXPECT_EQ(env->GetObjectRefType(method.classRef.get()), JNILocalRefType);
    LocalRef<jclass> probe(env, env->FindClass(kProbe));
    // Two references to one class may differ as pointers, so identity has to be asked of the VM.
    EXPECT_TRUE(env->IsSameObject(method.classRef.get(), probe.get()));
}

struct FailedLookup {
    // Also the suffix of the generated test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* what;
    // May be null; that case checks that the lookup refuses missing arguments.
    const char* classPath;
    const char* name;
    const char* signature;
    // The expected start of the message, not the whole of it.
    const char* logLine;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FailedLookup& lookup, std::ostream* os) { *os << lookup.what; }

// JniVm already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class JniVmFailedLookup : public JniVm, public testing::WithParamInterface<FailedLookup> {};

TEST_P(JniVmFailedLookup, FailsCleanlyWithOneLogLine) {
    const FailedLookup& lookup = GetParam();
    LogCapture capture;
    StaticMethod method = jni::findStaticMethod(lookup.classPath, lookup.name, lookup.signature);
    EXPECT_FALSE(method);
    EXPECT_EQ(method.env, nullptr);
    EXPECT_FALSE(method.classRef);
    EXPECT_FALSE(env->ExceptionCheck()) << "the lookup's exception must be cleared";
    // Fatal on purpose, as the next check indexes the first message.
    ASSERT_EQ(capture.messages().size(), 1u);
    // The exception's own message is the VM's wording; ours and the exception's class are fixed.
    EXPECT_THAT(capture.messages()[0], testing::StartsWith(lookup.logLine));
}

// The wording tells which step failed: the class or the method. BrokenInit must not be touched
// earlier in the same process: Java throws ExceptionInInitializerError only on the first attempt
// to initialise a class and NoClassDefFoundError after that. The null path expects a message with
// no exception class in it.
INSTANTIATE_TEST_SUITE_P(
    Lookups, JniVmFailedLookup,
    testing::Values(
        FailedLookup{"MissingClass", "org/spectra/jnitest/Missing", "getLocalString", kStringToString,
                     "JNI: class org/spectra/jnitest/Missing not found: "
                     "java.lang.NoClassDefFoundError: org/spectra/jnitest/Missing"},
        FailedLookup{"MissingMethod", kProbe, "getLocalStrin", kStringToString,
                     "JNI: static method org/spectra/jnitest/Probe.getLocalStrin"
                     "(Ljava/lang/String;)Ljava/lang/String; not found: java.lang.NoSuchMethodError"},
        FailedLookup{"WrongSignature", kProbe, "getLocalString", "(Ljava/lang/String;)V",
                     "JNI: static method org/spectra/jnitest/Probe.getLocalString(Ljava/lang/String;)V "
                     "not found: java.lang.NoSuchMethodError"},
        // An instance method is no static method, whatever its signature.
        FailedLookup{"InstanceMethod", kProbe, "toString", "()Ljava/lang/String;",
                     "JNI: static method org/spectra/jnitest/Probe.toString()Ljava/lang/String; "
                     "not found: java.lang.NoSuchMethodError"},
        FailedLookup{"ClassInitialisationThrows", "org/spectra/jnitest/BrokenInit", "run", "()V",
                     "JNI: class org/spectra/jnitest/BrokenInit not found: "
                     "java.lang.ExceptionInInitializerError"},
        FailedLookup{"NullClassPath", nullptr, "run", "()V",
                     "JNI: static method lookup needs a class path, a name and a signature"}),
    [](const testing::TestParamInfo<FailedLookup>& param) { return std::string(param.param.what); });

TEST_F(JniVm, CallsMethodsReturningAStringAFloatAndNothing) {
    EXPECT_EQ(callStringMethod("getLocalString", "kGameQuit"), "text of kGameQuit");

    StaticMethod width = jni::findStaticMethod(kProbe, "getTextRequiredWidth", "(Ljava/lang/String;F)F");
    ASSERT_TRUE(width);
    LocalRef<jstring> text = jni::newJavaString(width.env, "Quick play");
    const jfloat measured = width.env->CallStaticFloatMethod(width.classRef.get(), width.methodId, text.get(), 24.0f);
    EXPECT_FALSE(jni::clearPendingException(width.env, "getTextRequiredWidth"));
    // "Quick play" has 10 characters, so at size 24 the expected width is 10 * 24 * 0.5 = 120.
    EXPECT_FLOAT_EQ(measured, 10 * 24.0f * 0.5f);

    StaticMethod events = jni::findStaticMethod(kProbe, "events", "()I");
    StaticMethod logEvent = jni::findStaticMethod(kProbe, "logEvent", "()V");
    ASSERT_TRUE(events && logEvent);
    // logEvent() returns nothing, so its effect is read from a counter. Comparing before and after
    // keeps the test independent of the counter's starting value.
    const jint before = env->CallStaticIntMethod(events.classRef.get(), events.methodId);
    EXPECT_FALSE(jni::clearPendingException(env, "events"));
    logEvent.env->CallStaticVoidMethod(logEvent.classRef.get(), logEvent.methodId);
    EXPECT_FALSE(jni::clearPendingException(env, "logEvent"));
    const jint after = env->CallStaticIntMethod(events.classRef.get(), events.methodId);
    EXPECT_FALSE(jni::clearPendingException(env, "events"));
    EXPECT_EQ(after, before + 1);
}

TEST_F(JniVm, AThrowingCallIsReportedAndCleared) {
    StaticMethod fail = jni::findStaticMethod(kProbe, "fail", "()V");
    ASSERT_TRUE(fail);
    LogCapture capture;
    // The capture is already running, so the exact one-message list at the end also proves that
    // this check and the "after" one log nothing.
    EXPECT_FALSE(jni::clearPendingException(env, "before")) << "nothing is pending yet";
    fail.env->CallStaticVoidMethod(fail.classRef.get(), fail.methodId);
    // The name passed is only a label for the log line; it need not match the method called, which
    // here is fail().
    EXPECT_TRUE(jni::clearPendingException(fail.env, "logGameQuitEvent"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(jni::clearPendingException(env, "after"));
    EXPECT_EQ(capture.messages(),
              std::vector<std::string>{"JNI: logGameQuitEvent: java.lang.IllegalStateException: host refused"});
}

TEST_F(JniVm, AnExceptionLeftPendingDoesNotBreakTheNextLookup) {
    StaticMethod fail = jni::findStaticMethod(kProbe, "fail", "()V");
    ASSERT_TRUE(fail);
    fail.env->CallStaticVoidMethod(fail.classRef.get(), fail.methodId);  // and nobody checks
    LogCapture capture;
    // The lookup has to log and clear the old exception before it asks the VM for anything, and
    // must still succeed. The temporary result gives up its class reference at the end of this
    // statement.
    EXPECT_TRUE(jni::findStaticMethod(kProbe, "logEvent", "()V"));
    EXPECT_EQ(capture.messages(),
              std::vector<std::string>{"JNI: exception left pending before a lookup: "
                                       "java.lang.IllegalStateException: host refused"});
}

// Java's UTF-16 units for each native text show that NUL and characters past U+FFFF arrive as
// themselves, and the echo shows they come back unchanged.
TEST_F(JniVm, StringsCrossTheBridgeInBothDirections) {
    struct Case {
        // A std::string, because one text holds a NUL in the middle; that entry passes its length,
        // or the text would end after "a".
        std::string text;
        // The UTF-16 units Java should see, as four-digit hex separated by spaces.
        const char* units;
    };
    // Characters past U+FFFF become surrogate pairs. The card is U+1F0CF: less 0x10000 that is
    // 0xF0CF, whose upper bits 0x3C give D83C and whose low ten bits 0x0CF give DCCF.
    const Case cases[] = {
        {"", ""},
        {"Skip", "0053 006B 0069 0070"},
        {std::string("a\0b", 3), "0061 0000 0062"},
        {"\xC3\xA9", "00E9"},                       // é, two bytes
        {"\xE2\x82\xAC", "20AC"},                   // €, three bytes
        {"\xF0\x9F\x83\x8F", "D83C DCCF"},          // a playing card, four bytes
        {"\xF0\x9F\x98\x80!", "D83D DE00 0021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(callStringMethod("describeUnits", c.text), c.units);
        EXPECT_EQ(callStringMethod("echo", c.text), c.text);
    }
    // The byte FF cannot occur in UTF-8 and arrives as U+FFFD. It is kept out of the table because
    // echo could not return the original byte. The literal is split because B is a hex digit and
    // would otherwise join the escape.
    EXPECT_EQ(callStringMethod("describeUnits", "A\xFF" "B"), "0041 FFFD 0042") << "ill-formed input";

    StaticMethod nothing = jni::findStaticMethod(kProbe, "nothing", "()Ljava/lang/String;");
    ASSERT_TRUE(nothing);
    LocalRef<jstring> none(env, static_cast<jstring>(env->CallStaticObjectMethod(nothing.classRef.get(), nothing.methodId)));
    EXPECT_FALSE(jni::clearPendingException(env, "nothing"));
    EXPECT_FALSE(none);
    // A null Java string reads as empty text, so callers who need to tell null from "" must look
    // at the reference itself.
    EXPECT_EQ(jni::fromJavaString(env, none.get()), "");
}

// Every way a holder lets go deletes the reference it held.
TEST_F(JniVm, LocalRefDeletesItsReferenceWhicheverWayItLetsGo) {
    const long before = testvm::localReferenceCount();
    // Each round makes three references by way of FindClass: one goes when first is assigned over,
    // one travels from second through first to third and goes at the end of the scope, and one
    // goes at reset(). A single slip per round would show as 200.
    for (int i = 0; i < 200; ++i) {
        LocalRef<jclass> first(env, env->FindClass(kProbe));
        LocalRef<jclass> second(env, env->FindClass(kProbe));
        first = std::move(second);  // the reference first held goes
        LocalRef<jclass> third = std::move(first);
        EXPECT_FALSE(first);
        LocalRef<jclass> fourth(env, env->FindClass(kProbe));
        fourth.reset();
        EXPECT_FALSE(fourth);
    }
    EXPECT_EQ(testvm::localReferenceCount(), before);

    LocalRef<jclass> kept(env, env->FindClass(kProbe));
    jclass handedOver = kept.release();
    EXPECT_FALSE(kept);
    EXPECT_EQ(env->GetObjectRefType(handedOver), JNILocalRefType) << "release() must not delete";
    // After release() the caller owns the reference and has to delete it.
    env->DeleteLocalRef(handedOver);
}

// The calls of a long run of label building, successes and failures alike; returns how many
// local references the run left behind, and what checked JNI printed meanwhile.
template <typename Leak>
std::pair<long, std::string> runBridgeCalls(int rounds, Leak leak) {
    const long before = testvm::localReferenceCount();
    testvm::StdoutCapture capture;
    // Each round logs three expected failures: the exception from fail() and the two lookups that
    // find nothing.
    LogCapture quiet;
    for (int i = 0; i < rounds; ++i) {
        StaticMethod method = jni::findStaticMethod(kProbe, "getLocalString", kStringToString);
        // The ASSERT macros work only in functions returning void, so an unexpected result ends
        // the run instead. In the leak test, a break before leak() makes the count fall short.
        if (!method) break;
        LocalRef<jstring> key = jni::newJavaString(method.env, "kGameMode4Players");
        LocalRef<jstring> text(method.env, static_cast<jstring>(method.env->CallStaticObjectMethod(
                                               method.classRef.get(), method.methodId, key.get())));
        // The answer is not needed, but the check is: checked JNI complains when another call
        // follows without one.
        jni::clearPendingException(method.env, "getLocalString");
        if (jni::fromJavaString(method.env, text.get()) != "text of kGameMode4Players") break;
        // Runs while the holder is still alive, so a callback that releases the class reference
        // leaves the destructor nothing to delete.
        leak(method);

        StaticMethod fail = jni::findStaticMethod(kProbe, "fail", "()V");
        if (!fail) break;
        fail.env->CallStaticVoidMethod(fail.classRef.get(), fail.methodId);
        jni::clearPendingException(fail.env, "fail");

        (void)jni::findStaticMethod("org/spectra/jnitest/Missing", "run", "()V");
        (void)jni::findStaticMethod(kProbe, "missing", "()V");
    }
    std::string printed = capture.finish();
    // Counted after the loop, when the holders of the last round are gone too.
    return {testvm::localReferenceCount() - before, printed};
}

TEST_F(JniVm, ALongRunOfCallsLeavesNoLocalReferenceBehind) {
    const auto [left, printed] = runBridgeCalls(2000, [](StaticMethod&) {});
    EXPECT_EQ(left, 0);
    // Looks for part of the warning checked JNI prints when a call is made with the previous one's
    // exceptions unchecked.
    EXPECT_EQ(printed.find("without checking exceptions"), std::string::npos) << printed;
}

// The detector itself: the same run with the class reference leaked each round is caught.
TEST_F(JniVm, ALeakedReferencePerCallIsCounted) {
    // One class reference per round over 100 rounds gives exactly 100. TearDown() frees them with
    // the frame.
    const auto [left, printed] = runBridgeCalls(100, [](StaticMethod& method) { (void)method.classRef.release(); });
    EXPECT_EQ(left, 100) << printed;
}

// The VM takes SIGSEGV for itself (implicit null checks, safepoint polls); the sanitizer's
// runtime must leave those signals to it.
TEST_F(JniVm, TheVmsOwnSignalHandlingSurvivesTheSanitizer) {
    StaticMethod count = jni::findStaticMethod(kProbe, "countNullPointerExceptions", "(I)I");
    ASSERT_TRUE(count);
    // Half of the 200000 rounds are expected to end in a caught NullPointerException. Repeating it
    // this often gives the VM cause to compile the loop, where null checks may rely on the signal.
    const jint caught = env->CallStaticIntMethod(count.classRef.get(), count.methodId, 200000);
    EXPECT_FALSE(jni::clearPendingException(env, "countNullPointerExceptions"));
    EXPECT_EQ(caught, 100000);
}

TEST_F(JniVm, AnotherThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    // The worker writes these variables and the test reads them only after join(), so they need no
    // lock.
    JNIEnv* workerEnv = nullptr;
    JNIEnv* workerEnvAgain = nullptr;
    jobject workerThread = nullptr;  // global reference
    std::string text;
    std::thread worker([&] {
        workerEnv = jni::currentEnv();
        workerEnvAgain = jni::currentEnv();
        StaticMethod current = jni::findStaticMethod(kProbe, "currentThread", "()Ljava/lang/Thread;");
        // A failure in the worker just returns; workerThread then stays null and the assertion
        // after join() reports it.
        if (!current) return;
        LocalRef<jobject> thread(current.env, current.env->CallStaticObjectMethod(current.classRef.get(), current.methodId));
        if (jni::clearPendingException(current.env, "currentThread")) return;
        // A local reference is valid only on the thread that made it, so the Thread object has to
        // leave the worker as a global one.
        workerThread = current.env->NewGlobalRef(thread.get());
        text = callStringMethod("getLocalString", "kGameHelp");
    });
    worker.join();

    ASSERT_NE(workerEnv, nullptr);
    EXPECT_NE(workerEnv, env);
    EXPECT_EQ(workerEnvAgain, workerEnv) << "attached once, not on every call";
    EXPECT_EQ(text, "text of kGameHelp");
    ASSERT_NE(workerThread, nullptr);
    StaticMethod isAlive = jni::findStaticMethod(kProbe, "isAlive", "(Ljava/lang/Thread;)Z");
    ASSERT_TRUE(isAlive);
    // Java counts an attached native thread as alive until it detaches, so false here shows that
    // detaching has happened by the time join() returned.
    const jboolean alive = env->CallStaticBooleanMethod(isAlive.classRef.get(), isAlive.methodId, workerThread);
    EXPECT_FALSE(jni::clearPendingException(env, "isAlive"));
    EXPECT_FALSE(alive) << "the thread must be detached when it ends";
    // Popping the local frame does not touch global references, so this one is deleted by hand.
    env->DeleteGlobalRef(workerThread);
}

}  // namespace
