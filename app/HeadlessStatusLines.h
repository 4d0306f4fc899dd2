#pragma once
// What the headless program says on standard error beside the message list:
// the computers that could not be reached or refused the logon, a computer
// whose channel broke (with the RPC status and its meaning), and errors.
// The lines about computers are services::ComputerFailureLines', which the
// desktop program writes too.
// Also the stop signal's reach into the waits of the RPC runtime.

#include <string>

#include "services/ComputerFailureLines.h"

namespace app {

// "vtconsole: <message>" on standard error.
void PrintError(const std::string& message);

// Before the signal handlers are installed.
void PrepareStopSignal();
// Called from the signal handler: every wait for the network ends at once.
void StopSignalArrived();
// After the stop: the shutdown's own calls may go out again.
void ResumeCallsAfterStopSignal();

// The start-up's unreachable and refused computers, one line each.
void ReportLogons(const services::LogonSummary& summary);

}  // namespace app
