// Combines the summaries of a run's shards into exactly the summary of the whole run, and refuses
// shards of different runs, or shards that leave matches out or hold some twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/sim/Summary.h"

namespace sim {

struct ShardFile {
    std::string name;  // where it came from, for the messages
    Summary summary;
};

// The whole run's summary, or empty with error saying why the shards do not make one run.
std::optional<Summary> mergeShards(std::vector<ShardFile> shards, std::string& error);

// spectra-sim merge FILE...: prints the merged summary as JSON. 0 when the run was sound, 1 when
// it broke, 2 when the files cannot be read or do not make one run.
int mergeCommand(int count, char** files);

}  // namespace sim
