// The one Java VM of a host-bridge test process, made with checked JNI and the class path and
// language the binary was built for, and a capture of what the VM prints on standard output.
#pragma once

#include <jni.h>

#include <cstdio>
#include <string>

namespace servicestest {

// The thread that created the VM (the test's main thread) and its environment.
JNIEnv* mainEnv();

// Where this process's host writes its analytics lines (one file per process, removed at exit).
const std::string& analyticsPath();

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

}  // namespace servicestest
