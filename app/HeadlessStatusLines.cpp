#include "HeadlessStatusLines.h"

#include <cstdio>

#include "rpc/runtime/CallInterrupt.h"

namespace app {

void PrintError(const std::string& message) {
  std::fprintf(stderr, "vtconsole: %s\n", message.c_str());
  std::fflush(stderr);
}

void PrepareStopSignal() { rpc::InterruptWaitFd(); }

void StopSignalArrived() { rpc::InterruptCalls(); }

void ResumeCallsAfterStopSignal() { rpc::ResetCallInterrupt(); }

void ReportLogons(const services::LogonSummary& summary) {
  for (const auto& line : services::LogonLines(summary)) PrintError(line);
}

}  // namespace app
