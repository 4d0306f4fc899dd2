#include "HeadlessMonitor.h"

#include <signal.h>

#include <algorithm>
#include <optional>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "Credentials.h"
#include "EndOfRun.h"
#include "HeadlessAlertPort.h"
#include "HeadlessStatusLines.h"
#include "JsonLogLines.h"
#include "MetricsServer.h"
#include "MetricsText.h"
#include "MonitorDialogPort.h"
#include "PollCounters.h"
#include "ServiceNotifier.h"
#include "core/net/ComputerRegistry.h"
#include "core/poll/CPollSchedule.h"
#include "ports/Clock.h"
#include "services/ConsoleServices.h"
#include "services/problems/ProblemJson.h"
#include "text/Cp1251.h"

namespace app {

namespace {

volatile sig_atomic_t gStop = 0;

void OnStopSignal(int) {
  gStop = 1;
  StopSignalArrived();
}

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

void PrintLogLine(const std::string& line) {
  const std::string shown = !line.empty() && line[0] == core::MessageLog::kBel ? line.substr(1) : line;
  std::fprintf(stdout, "%s\n", text::Cp1251ToUtf8(shown).c_str());
  std::fflush(stdout);
}

// Headless the windows are missing; only the timers' periods are taken, so
// that the loop below runs the two timers the main window would run.
class HeadlessWindows : public core::WindowSteps {
 public:
  void StartTimers(uint32_t pollMs, uint32_t favoritesMs) override {
    pollMs_ = pollMs;
    favoritesMs_ = favoritesMs;
  }
  uint32_t PollMs() const { return pollMs_; }
  uint32_t FavoritesMs() const { return favoritesMs_; }

 private:
  uint32_t pollMs_ = 0;
  uint32_t favoritesMs_ = core::CTarvikApp::kFavoritesTimerMs;
};

// Timer 666 every poll period, timer 667 every favourites period (the first
// scan at once, every group is due then), until a stop signal or the number
// of polls asked for. A timer action never starts inside another: the
// services' gate refuses it. `afterEach` runs after every timer action,
// `eachTurn` at every turn of the loop (at least every 50 ms while idle).
void RunTimers(services::ConsoleServices& console, const ports::Clock& clock, uint32_t pollMs, uint32_t favoritesMs,
               const std::optional<long>& polls, const std::function<void()>& afterEach,
               const std::function<void()>& eachTurn) {
  core::CPollSchedule pollTimer;
  pollTimer.Start(pollMs, clock.SteadyMs());
  core::CPollSchedule favoritesTimer;
  favoritesTimer.Start(favoritesMs, clock.SteadyMs());
  bool firstScan = true;
  long done = 0;
  while (!gStop && (!polls || done < *polls)) {
    eachTurn();
    if (firstScan || favoritesTimer.Due(clock.SteadyMs())) {
      firstScan = false;
      console.OnFavoritesTimer();
      afterEach();
      continue;
    }
    if (pollTimer.Due(clock.SteadyMs())) {
      console.OnPollTimer();
      ++done;
      afterEach();
      continue;
    }
    const int64_t next = std::min(pollTimer.NextDueMs(), favoritesTimer.NextDueMs());
    const int64_t wait = std::clamp<int64_t>(next - clock.SteadyMs(), 1, 50);
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  }
}

}  // namespace

int RunMonitor(const Options& options, const std::string& path) {
  std::string error;
  std::optional<Credentials> given = CredentialsFromOptions(options, error);
  if (!given) {
    PrintError(error);
    return exitcode::kUsage;
  }
  Credentials credentials = std::move(*given);
  // The metrics page is bound before the start-up, so that a port in use
  // ends the program at once.
  MetricsServer metrics;
  if (options.metricsListen) {
    const ListenAddress address = *ParseListenAddress(*options.metricsListen);
    const int port = metrics.Start(address);
    if (port < 0) {
      PrintError("cannot listen for the metrics on \"" + *options.metricsListen + "\"");
      return exitcode::kStartupFailed;
    }
    const bool v6 = address.host.find(':') != std::string::npos;
    PrintError("metrics at http://" + (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(port) +
               "/metrics");
  }
  // The interrupt's pipe exists before a signal can want it.
  PrepareStopSignal();
  InstallStopSignals();

  MonitorDialogPort dialogs(std::move(credentials), options.quitOnConflict);
  ports::SystemClock clock;
  QuietProgressPort progress;
  HeadlessAlertPort alerts(options.soundPlayer.value_or(std::string()));
  HeadlessWindows windows;
  services::ChannelErrorLines channelErrors(PrintError);

  services::ConsolePorts ports;
  ports.dialogs = &dialogs;
  ports.clock = &clock;
  ports.progress = &progress;
  ports.alerts = &alerts;
  ports.views = &channelErrors;
  ports.windows = &windows;
  PollCounters pollCounts;
  ports.polls = &pollCounts;
  services::ConsoleOptions settings;
  settings.commandLine = path;
  settings.connectTimeout = std::chrono::milliseconds(options.connectTimeoutMs.value_or(5000));
  services::ConsoleServices console(ports, std::move(settings));
  JsonLogLines jsonLines(stdout, [&console] {
    std::vector<std::string> names;
    const core::ComputerRegistry& computers = console.Net().Computers();
    for (int slot = 0; slot < core::ComputerRegistry::kSlots; ++slot)
      if (const core::__RpcClientDescription* computer = computers.At(slot)) names.push_back(computer->name);
    return names;
  });
  if (options.logFormat == "json")
    console.App().Log().SetMessageSink(
        [&jsonLines](std::string_view message, int image) { jsonLines.Message(message, image); });
  else
    console.App().Log().SetLineSink(PrintLogLine);
  ServiceNotifier notifier;
  channelErrors.Attach(console.Net().Computers());

  // Appended to, a line a change, each line whole on disk before the next
  // poll: a log shipper may follow the file.
  std::ofstream problemsLog;
  if (options.problemsLog) {
    problemsLog.open(*options.problemsLog, std::ios::app | std::ios::binary);
    if (!problemsLog) {
      PrintError("cannot open the problems log \"" + *options.problemsLog + "\"");
      return exitcode::kStartupFailed;
    }
    console.OnProblemChange([&problemsLog](const services::ProblemEvent& event) {
      problemsLog << services::ProblemJsonLine(event) << '\n' << std::flush;
    });
  }

  // Rendered on this thread after each timer action; the HTTP threads only
  // copy the text.
  const auto publish = [&] {
    if (options.metricsListen) metrics.Publish(RenderMetrics(TakeSnapshot(console), pollCounts));
  };

  const bool started = console.Start();
  publish();
  const services::LogonSummary logons =
      services::SummarizeLogons(console.Net().Computers(), options.user.value_or(std::string()));
  // Nobody let this console in, and somebody said so: watching without
  // rights everywhere is not what was asked for.
  const bool refusedEverywhere = logons.accepted == 0 && !logons.refused.empty();
  if (started || refusedEverywhere) ReportLogons(logons);
  if (started && !refusedEverywhere) {
    notifier.Ready();
    const uint32_t pollMs = options.pollPeriodMs ? static_cast<uint32_t>(*options.pollPeriodMs) : windows.PollMs();
    RunTimers(console, clock, pollMs, windows.FavoritesMs(), options.polls, publish, [&] { notifier.Tick(); });
  }
  if (gStop) {
    // The waits were given up for the stop; the shutdown's own calls go out
    // again, but not to a computer that just failed to answer.
    console.PrepareFastStop();
    ResumeCallsAfterStopSignal();
  }
  notifier.Stopping();
  const int code = console.Stop();
  if (console.App().SaveFailed()) return EndOfRunCode(console.App(), started, code, path);
  if (refusedEverywhere) return exitcode::kLogonRefused;
  if (!started && dialogs.Conflicted() && options.quitOnConflict) {
    PrintError("another console holds the administrator rights; ended as --quit-on-conflict asks");
    return exitcode::kQuitOnConflict;
  }
  return EndOfRunCode(console.App(), started, code, path);
}

}  // namespace app
