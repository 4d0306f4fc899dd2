#include "CheckMode.h"

#include <signal.h>

#include <chrono>
#include <optional>

#include "CheckDeadline.h"
#include "CheckFindings.h"
#include "CheckReport.h"
#include "ConsoleSnapshot.h"
#include "Credentials.h"
#include "HeadlessPorts.h"
#include "MonitorDialogPort.h"
#include "core/ConfigPath.h"
#include "ports/Clock.h"
#include "services/ConsoleServices.h"
#include "text/Cp1251.h"

namespace app {

namespace {

using namespace std::chrono_literals;

// The logon is answered for the computer the check is about; every other
// computer is worked with "without a connection", so it is neither dialled
// for a logon nor polled.
class CheckDialogPort : public MonitorDialogPort {
 public:
  CheckDialogPort(Credentials credentials, std::optional<std::string> onlyComputer)
      : MonitorDialogPort(std::move(credentials), false), onlyComputer_(std::move(onlyComputer)) {}

  std::optional<ports::LogonAnswer> Logon(const ports::LogonRequest& request) override {
    if (onlyComputer_ && request.computerName != *onlyComputer_) {
      ports::LogonAnswer answer;
      answer.noConnection = true;
      return answer;
    }
    return MonitorDialogPort::Logon(request);
  }

 private:
  std::optional<std::string> onlyComputer_;  // CP1251
};

std::string ConfigPathOf(const Options& options, std::string& problem) {
  const std::string given = options.config ? *options.config
                            : options.positional.empty() ? std::string()
                                                         : options.positional[0];
  const std::string path = core::ConfigPathFromCommandLine(given, "");
  if (!core::IsExistingRegularFile(path))
    problem = "configuration file \"" + path + "\" " +
              (core::KindOfPath(path) == core::PathKind::Missing ? std::string("not found")
                                                                  : core::PathKindProblem(path));
  return path;
}

}  // namespace

int RunCheck(const Options& options) {
  const auto start = CheckDeadline::Clock::now();
  // The calls stop with time left for the logoffs; the hard end is the limit.
  CheckDeadline deadline(start + std::chrono::seconds(kCheckLimitSeconds) - 3s,
                         start + std::chrono::seconds(kCheckLimitSeconds) - 500ms,
                         PlainStatusLine(CheckState::Unknown, "the check did not end within " +
                                                                  std::to_string(kCheckLimitSeconds) + " s"),
                         ExitCodeOf(CheckState::Unknown));
  const auto unknown = [&](const std::string& text) {
    deadline.Print(PlainStatusLine(CheckState::Unknown, text));
    return ExitCodeOf(CheckState::Unknown);
  };

  std::string problem;
  const std::string path = ConfigPathOf(options, problem);
  if (!problem.empty()) return unknown(problem);
  if (!options.user) return unknown("--check needs --user");
  std::optional<Credentials> credentials = CredentialsFromOptions(options, problem);
  if (!credentials) return unknown(problem);
  signal(SIGPIPE, SIG_IGN);

  std::optional<std::string> only;
  if (options.computer) only = text::Utf8ToCp1251(*options.computer);
  CheckDialogPort dialogs(std::move(*credentials), only);
  ports::SystemClock clock;
  QuietProgressPort progress;
  services::ConsolePorts ports;
  ports.dialogs = &dialogs;
  ports.clock = &clock;
  ports.progress = &progress;
  services::ConsoleOptions settings;
  settings.commandLine = path;
  settings.connectTimeout = std::chrono::milliseconds(options.connectTimeoutMs.value_or(5000));
  // A computer that takes the connection and then stays silent must not use
  // up the whole limit in one call.
  settings.callTimeout = 8s;
  // Run every few minutes, the check must not rewrite the file each time.
  settings.keepConfigFile = true;
  settings.onePollAtStartup = true;
  services::ConsoleServices console(ports, std::move(settings));

  const bool started = console.Start();
  if (started && !deadline.Passed()) console.OnFavoritesTimer();
  const bool timeRanOut = deadline.Passed();

  CheckScope scope;
  scope.computer = options.computer.value_or(std::string());
  scope.timeRanOut = timeRanOut;
  scope.limitSeconds = kCheckLimitSeconds;
  CheckReport report = JudgeSnapshot(TakeSnapshot(console), scope);
  if (!started && !timeRanOut && console.Net().Computers().Count() > 0 && WorstState(report) == CheckState::Ok)
    report.Add(CheckState::Unknown, "the start-up failed (see standard error)");
  if (!started && !timeRanOut && console.Net().Computers().Count() == 0) {
    report = CheckReport{};
    report.Add(CheckState::Unknown, "the configuration \"" + path + "\" could not be used (see standard error)");
  }
  const std::string line = StatusLine(report);
  const int code = ExitCodeOf(WorstState(report));
  deadline.SetFallback(line, code);

  // The logoffs: not to a computer that did not answer, and never longer
  // than the connect timeout each.
  console.PrepareFastStop();
  console.Stop();
  deadline.Print(line);
  return code;
}

}  // namespace app
