// Stop signals to a flag.
#include "platform/sdl/StopSignals.h"

#include <signal.h>

#include <atomic>
#include <cstddef>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr std::size_t kCount = sizeof kSignals / sizeof kSignals[0];

// Written by the handler, read by the game thread: lock-free, so safe in a handler.
std::atomic<bool> gRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

struct sigaction gPrevious[kCount];  // what each signal did before; valid where gTaken
bool gTaken[kCount] = {};

extern "C" void onStopSignal(int number) {
    gRequested.store(true);
    for (std::size_t i = 0; i < kCount; ++i) {
        if (kSignals[i] == number) sigaction(number, &gPrevious[i], nullptr);
    }
}

}  // namespace

StopSignals::StopSignals() {
    gRequested.store(false);
    for (std::size_t i = 0; i < kCount; ++i) {
        if (sigaction(kSignals[i], nullptr, &gPrevious[i]) != 0) continue;
        if (!(gPrevious[i].sa_flags & SA_SIGINFO) && gPrevious[i].sa_handler == SIG_IGN) continue;
        struct sigaction taken {};
        taken.sa_handler = onStopSignal;
        sigemptyset(&taken.sa_mask);
        taken.sa_flags = SA_RESTART;
        gTaken[i] = sigaction(kSignals[i], &taken, nullptr) == 0;
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kCount; ++i) {
        if (gTaken[i]) sigaction(kSignals[i], &gPrevious[i], nullptr);
        gTaken[i] = false;
    }
}

bool StopSignals::requested() { return gRequested.load(); }

}  // namespace platform
