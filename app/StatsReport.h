// What `spectra --stats` prints from the player's record: the figures as text or as one JSON
// object, or every recorded match as CSV for spreadsheets (a header line, then one line a match).
#pragma once

#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "services/MatchHistory.h"

namespace app {

std::string statsReport(StatsFormat format, const std::vector<MatchRecord>& records);

}  // namespace app
