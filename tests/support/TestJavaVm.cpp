// Creates the test process's Java VM once, before the first test, and hands it to the JNI
// facility the way the game library's load hook does.
#include "tests/support/TestJavaVm.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <jvmti.h>

#include "jni/JniFacility.h"

// For running the binary by hand: the VM's allocations are never freed. (ctest sets the same
// through the environment, which would override this.)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace testvm {

namespace {

// Starts one Java VM for the whole test process and offers helpers for looking at what crosses the
// JNI border. The environment registers itself during static initialisation, and googletest runs
// its SetUp before the first test, so mainEnv is null until then. The VM and flushedAnalyticsLines
// share one analytics file, named after the process. localReferenceCount and StdoutCapture are
// independent tools for finding leaked references and reading printed output.
JNIEnv* gMainEnv = nullptr;

std::string makeAnalyticsPath() {
    // With an error code the lookup does not throw; on failure it gives an empty path, and the
    // file lands in the working directory.
    std::error_code ignored;
    return (std::filesystem::temp_directory_path(ignored) /
            ("spectra-test-analytics-" + std::to_string(getpid()) + ".jsonl"))
        .string();
}

class JavaVmEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // A file left by an earlier process with the same id would otherwise mix its lines into
        // this run's.
        std::filesystem::remove(analyticsPath());
        std::string classPath = std::string("-Djava.class.path=") + SPECTRA_TEST_CLASS_PATH;
        std::string language = std::string("-Dspectra.lang=") + SPECTRA_TEST_LANGUAGE;
        std::string analytics = "-Dspectra.analytics=" + analyticsPath();
        // The options point into the three strings above, which must therefore live until the VM
        // has been created.
        JavaVMOption options[] = {
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},  // no hsperfdata file per run
            {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
            {classPath.data(), nullptr},
            {language.data(), nullptr},
            {analytics.data(), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = engine::jni::kJniVersion;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // An option the VM does not know makes creation fail, so a misspelt one is noticed at
        // once.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        void* env = nullptr;
        if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
            std::fprintf(stderr, "test: could not create the Java VM\n");
            std::abort();
        }
        // A JNIEnv belongs to its thread: this one is valid only on the thread that ran SetUp.
        gMainEnv = static_cast<JNIEnv*>(env);
        if (engine::jni::onLoad(vm) != engine::jni::kJniVersion) std::abort();
    }
    // The VM stays up until the process ends: only one can ever be created per process.
    void TearDown() override { std::filesystem::remove(analyticsPath()); }
};

// Googletest takes ownership of the environment and deletes it, so nothing here may.
[[maybe_unused]] const testing::Environment* const gEnvironment =
    testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

}  // namespace

JNIEnv* mainEnv() { return gMainEnv; }

const std::string& analyticsPath() {
    static const std::string path = makeAnalyticsPath();
    return path;
}

namespace {

constexpr jlong kCountedThreadTag = 0x5ec7;

jint JNICALL countLocalRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong, jlong,
                            jlong, jlong*, jlong*, jint, void* count) {
    // Local references of every thread are reported, so the tag on the thread object picks out the
    // one being counted.
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info->jni_local.thread_tag == kCountedThreadTag) {
        ++*static_cast<long*>(count);
    }
    return 0;  // roots only: nothing below them is visited
}

}  // namespace

std::vector<std::string> flushedAnalyticsLines(const char* activityClass) {
    JNIEnv* env = engine::jni::currentEnv();
    engine::jni::StaticMethod flush = engine::jni::findStaticMethod(activityClass, "flushAnalytics", "(J)Z");
    // Failures come back as a single line in angle brackets, so a test comparing lines shows the
    // cause in its message.
    if (!env || !flush) return {"<no flushAnalytics>"};
    jvalue timeout{};
    timeout.j = 10000;
    const jboolean flushed = env->CallStaticBooleanMethodA(flush.classRef.get(), flush.methodId, &timeout);
    // The exception check comes first: a pending Java exception must be cleared before further JNI
    // calls, and the returned value means nothing if one was thrown.
    if (engine::jni::clearPendingException(env, "flushAnalytics") || !flushed) return {"<flush failed>"};
    std::ifstream file(analyticsPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Counts the calling thread's JNI local references by tagging its thread object and walking the
// heap roots. Comparing the count before and after a call shows how many references the call left
// behind.
long localReferenceCount() {
    JavaVM* vm = engine::jni::javaVM();
    jvmtiEnv* jvmti = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) std::abort();
    jvmtiCapabilities capabilities{};
    // Tagging is an optional JVMTI capability and must be added before SetTag.
    capabilities.can_tag_objects = 1;
    jthread self = nullptr;
    if (jvmti->AddCapabilities(&capabilities) != JVMTI_ERROR_NONE ||
        jvmti->GetCurrentThread(&self) != JVMTI_ERROR_NONE || jvmti->SetTag(self, kCountedThreadTag) != JVMTI_ERROR_NONE) {
        std::abort();
    }
    engine::jni::currentEnv()->DeleteLocalRef(self);  // before counting, so it is not among them
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = countLocalRoot;
    long count = 0;
    if (jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &count) != JVMTI_ERROR_NONE) std::abort();
    // Each call obtains its own JVMTI environment; disposing of it drops the tag as well.
    jvmti->DisposeEnvironment();
    return count;
}

// Redirects the file descriptor rather than the C stream, so output the VM writes to standard
// output is caught too. The flush comes first so that text buffered earlier still goes to the real
// output.
StdoutCapture::StdoutCapture() {
    std::fflush(stdout);
    file_ = std::tmpfile();
    savedStdout_ = dup(STDOUT_FILENO);
    if (!file_ || savedStdout_ < 0 || dup2(fileno(file_), STDOUT_FILENO) < 0) std::abort();
}

StdoutCapture::~StdoutCapture() { finish(); }

std::string StdoutCapture::finish() {
    // savedStdout_ doubles as the finished flag: a second call, such as the destructor's after an
    // explicit finish, returns an empty string.
    if (savedStdout_ < 0) return {};
    // Buffered text must be flushed while the descriptor still leads to the temporary file, or it
    // would appear on the real output and be missing here.
    std::fflush(stdout);
    dup2(savedStdout_, STDOUT_FILENO);
    close(savedStdout_);
    savedStdout_ = -1;
    std::string text;
    // The redirected descriptor shares its offset with file_, which therefore stands after the
    // captured text.
    std::rewind(file_);
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, count);
    std::fclose(file_);
    file_ = nullptr;
    return text;
}

}  // namespace testvm
