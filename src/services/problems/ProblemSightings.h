#pragma once
// What a snapshot says is wrong: the problems of one computer after its poll,
// and of the favourite groups after a scan.

#include <vector>

#include "services/ConsoleSnapshot.h"
#include "services/problems/ProblemStates.h"

namespace services {

struct Findings {
  ProblemScope scope;
  std::vector<Sighting> sightings;
};

// A computer without a channel is found without one, and nothing else of it
// is looked at; one that answers is looked at whole: its tasks, disks,
// folders, replication and rights. A computer worked with without a
// connection is not looked at (an empty scope).
Findings ComputerFindings(const ConsoleSnapshot& snapshot, const ComputerSnapshot& computer);
Findings FavoriteFindings(const ConsoleSnapshot& snapshot);

}  // namespace services
