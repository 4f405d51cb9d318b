// A stop signal (SIGTERM, SIGINT, SIGHUP) as a request to close the game's window. Left to the
// Java VM, such a signal exits the process at once: its exit tears down the native side's objects
// while the game thread still runs its frame. While a StopSignals lives, the signal only raises a
// flag, which the frame loop reads as a quit; the game then ends as when its window closes
// (settings flushed, status 0). A second signal acts as it did before, so a game that hangs can
// still be stopped.
#pragma once

namespace platform {

class StopSignals {
public:
    // Takes the three signals, except one that is ignored (as under nohup), and clears any request.
    StopSignals();
    // Gives the signals back to whoever handled them before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once a stop signal came while one lived; from any thread.
    static bool requested();
};

}  // namespace platform
