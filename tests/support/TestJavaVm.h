// The one Java VM of a test process that talks to Java, made with checked JNI and the class path
// and host language the binary was built for (SPECTRA_TEST_CLASS_PATH, SPECTRA_TEST_LANGUAGE);
// a count of the thread's JNI local references; a capture of what the VM prints on stdout.
// Compiled into each such test binary with that binary's definitions.
#pragma once

#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testvm {

// The thread that created the VM (the test's main thread) and its environment.
JNIEnv* mainEnv();

// Where this process's host writes its analytics lines (one file per process, removed at exit).
const std::string& analyticsPath();

// Every analytics line the host has written so far, once its writer has caught up: the host
// activity class (by path) is asked to flush. A marker line instead when it cannot.
std::vector<std::string> flushedAnalyticsLines(const char* activityClass);

// How many JNI local references the calling thread holds now, counted through JVMTI's heap
// roots: a call that leaks a reference shows as a count that grows. (Checked JNI's capacity
// warning is no proof: newer VMs no longer print it.) Aborts when JVMTI is unavailable.
long localReferenceCount();

// Redirects file descriptor 1 while alive: -Xcheck:jni writes its warnings there directly.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Stops capturing and returns everything written meanwhile.
    std::string finish();

private:
    int savedStdout_ = -1;       // owned descriptor; -1 once finished
    std::FILE* file_ = nullptr;  // owned
};

}  // namespace testvm
