// The one Java VM of the test process, and a capture of what the VM prints on standard output.
#pragma once

#include <jni.h>

#include <cstdio>
#include <string>

namespace jnitest {

// The thread that created the VM (the test's main thread) and its environment.
JNIEnv* mainEnv();

// How many JNI local references the calling thread holds now, counted through JVMTI's heap
// roots: a call that leaks a reference shows as a count that grows. (Checked JNI's capacity
// warning is no proof: newer VMs no longer print it.) Aborts the test when JVMTI is unavailable.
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
    int savedStdout_ = -1;  // owned descriptor; -1 once finished
    std::FILE* file_ = nullptr;  // owned
};

}  // namespace jnitest
