// The proof that a saved match goes on exactly: a match played again from its seed is broken off
// at a quiet step, written as a snapshot and thrown away, and the snapshot read into a new
// controller and table plays it to its end.
#pragma once

#include <cstdint>
#include <string>

#include "rules/QVCSinglePlayerSettings.h"
#include "tools/sim/HeadlessTable.h"

namespace sim {

// Plays the match of matchSeed (the options already stored in settings) with a snapshot taken at
// the first quiet step from frame draw % the uninterrupted match's frames on; "" when its record
// equals the uninterrupted one, else what went wrong or differed.
std::string playResumed(HeadlessTable::Setup setup, QVCSinglePlayerSettings& settings, std::uint64_t matchSeed,
                        std::uint64_t draw, const SimulatedMatch& uninterrupted);

}  // namespace sim
