#pragma once
// The counts of the monitor's polls for its metrics: polls of all computers
// that ran, and per computer the failed polls and the last poll's duration.
// Called on the thread that runs the services.

#include <chrono>
#include <map>

#include "core/poll/CStatePoller.h"

namespace app {

struct ComputerPollCounts {
  double lastSeconds = 0;
  bool timed = false;
  long failures = 0;
};

class PollCounters : public core::PollObserver {
 public:
  void ComputerPolled(int computerIndex, core::PollOutcome outcome, std::chrono::nanoseconds took) override;
  void PollFinished(const core::PollAllResult& result) override;

  long Polls() const { return polls_; }
  // A computer never polled has the zero counts.
  ComputerPollCounts Of(int computerIndex) const;

 private:
  long polls_ = 0;
  std::map<int, ComputerPollCounts> computers_;
};

}  // namespace app
