#include "PollCounters.h"

namespace app {

void PollCounters::ComputerPolled(int computerIndex, core::PollOutcome outcome, std::chrono::nanoseconds took) {
  // A computer skipped or not bound was not asked: no duration to show.
  if (outcome != core::PollOutcome::Done && outcome != core::PollOutcome::Failed) return;
  ComputerPollCounts& counts = computers_[computerIndex];
  counts.lastSeconds = std::chrono::duration<double>(took).count();
  counts.timed = true;
  if (outcome == core::PollOutcome::Failed) ++counts.failures;
}

void PollCounters::PollFinished(const core::PollAllResult& result) {
  if (!result.skipped) ++polls_;
}

ComputerPollCounts PollCounters::Of(int computerIndex) const {
  const auto it = computers_.find(computerIndex);
  return it == computers_.end() ? ComputerPollCounts{} : it->second;
}

}  // namespace app
