#include "CtlSession.h"

#include "ExitCodes.h"
#include "HeadlessPorts.h"
#include "core/ConfigPath.h"
#include "core/net/ComputerRegistry.h"
#include "rpc/runtime/FailureCause.h"
#include "text/Cp1251.h"

namespace vtctl {

namespace {

std::string U(const std::string& cp1251) { return text::Cp1251ToUtf8(cp1251); }

}  // namespace

CtlSession::CtlSession(GlobalOptions options) : options_(std::move(options)) {}

CtlSession::~CtlSession() {
  if (started_) Close();
}

std::optional<Outcome> CtlSession::Open() {
  const std::string path = core::ConfigPathFromCommandLine(options_.config, "");
  if (!core::IsExistingRegularFile(path)) {
    const std::string problem =
        core::KindOfPath(path) == core::PathKind::Missing ? "not found" : core::PathKindProblem(path);
    return Outcome::Fail(exitcode::kConfigMissing, "configuration file \"" + path + "\" " + problem);
  }
  app::Credentials credentials;
  if (options_.passwordFile) {
    std::string error;
    std::optional<app::Credentials> read = app::ReadPasswordFile(*options_.passwordFile, error);
    if (!read) return Outcome::Fail(exitcode::kUsage, error);
    credentials = std::move(*read);
  }
  if (options_.user) credentials.user = text::Utf8ToCp1251(*options_.user);

  dialogs_ = std::make_unique<CtlDialogPort>(std::move(credentials));
  progress_ = std::make_unique<app::QuietProgressPort>();
  services::ConsolePorts ports;
  ports.dialogs = dialogs_.get();
  ports.clock = &clock_;
  ports.progress = progress_.get();
  services::ConsoleOptions settings;
  settings.commandLine = path;
  settings.connectTimeout = std::chrono::milliseconds(options_.connectTimeoutMs);
  settings.installCrashHandlers = false;
  console_ = std::make_unique<services::ConsoleServices>(ports, std::move(settings));
  console_->App().Log().SetLineSink([](const std::string&) {});

  started_ = console_->Start();
  if (!started_) {
    std::string why = TakeMessages();
    console_->Stop();
    // A logon with nobody to answer it ends the start-up, as the console's
    // cancelled logon dialog does.
    if (!dialogs_->Unanswered().empty())
      return Outcome::Fail(exitcode::kUsage,
                           "the logon to \"" + dialogs_->Unanswered().front() + "\" needs --user (and --password-file)");
    return Outcome::Fail(exitcode::kFailed,
                         "start-up failed with the configuration file \"" + path + "\"" + (why.empty() ? "" : ": " + why));
  }
  // Nobody let this run in, and somebody said so.
  int accepted = 0;
  std::string refused;
  const core::ComputerRegistry& computers = console_->Net().Computers();
  for (int slot = 0; slot < core::ComputerRegistry::kSlots; ++slot) {
    const core::__RpcClientDescription* computer = computers.At(slot);
    if (computer == nullptr) continue;
    if (computer->startupLogon == core::StartupLogon::Accepted) ++accepted;
    if (computer->startupLogon == core::StartupLogon::Refused)
      refused += std::string(refused.empty() ? "" : ", ") + "\"" + U(computer->name) + "\"";
  }
  if (accepted == 0 && !refused.empty()) {
    Close();
    return Outcome::Fail(exitcode::kLogonRefused,
                         "the logon of \"" + options_.user.value_or("") + "\" was refused by " + refused);
  }
  return std::nullopt;
}

std::optional<Outcome> CtlSession::Close() {
  if (!started_) return std::nullopt;
  started_ = false;
  console_->Stop();
  if (console_->App().SaveFailed())
    return Outcome::Fail(exitcode::kFailed, "the configuration file \"" + console_->App().ConfigPath() +
                                                "\" was not saved: " + U(console_->App().SaveError()));
  return std::nullopt;
}

bool CtlSession::Node(const std::string& node, Outcome& refusal) {
  const core::__VtHostDescription* server = console_->Net().FindMailServer(text::Utf8ToCp1251(node));
  if (server == nullptr) {
    refusal = Outcome::Fail(exitcode::kUsage, "no node \"" + node + "\" in [Hosts] of the configuration file");
    return false;
  }
  std::string why;
  for (int index : server->computers) {
    core::__RpcClientDescription* computer = console_->Net().Computers().At(index);
    if (computer == nullptr) continue;
    Outcome one;
    if (Computer(node, U(computer->name), one) != nullptr) return true;
    if (refusal.code == 0 || one.code == exitcode::kLogonRefused) refusal = one;
  }
  if (refusal.code == 0) refusal = Outcome::Fail(exitcode::kFailed, "node \"" + node + "\" has no computer");
  return false;
}

core::__RpcClientDescription* CtlSession::Computer(const std::string& node, const std::string& name,
                                                   Outcome& refusal) {
  const core::__VtHostDescription* server = console_->Net().FindMailServer(text::Utf8ToCp1251(node));
  if (server == nullptr) {
    refusal = Outcome::Fail(exitcode::kUsage, "no node \"" + node + "\" in [Hosts] of the configuration file");
    return nullptr;
  }
  core::__RpcClientDescription* computer = console_->Net().FindComputer(text::Utf8ToCp1251(name));
  bool ofNode = false;
  for (int index : server->computers) ofNode = ofNode || (computer != nullptr && computer->index == index);
  if (!ofNode) {
    refusal = Outcome::Fail(exitcode::kUsage, "node \"" + node + "\" has no computer \"" + name + "\"");
    return nullptr;
  }
  const std::string who = "computer \"" + name + "\" of node \"" + node + "\"";
  switch (computer->startupLogon) {
    case core::StartupLogon::Refused:
      refusal = Outcome::Fail(exitcode::kLogonRefused,
                              who + " refused the logon of \"" + options_.user.value_or("") + "\"");
      return nullptr;
    case core::StartupLogon::NotUsed:
      refusal = Outcome::Fail(exitcode::kFailed, who + " is worked with without a connection");
      return nullptr;
    default: break;
  }
  if (!computer->online && computer->lastException != 0) {
    refusal = Outcome::Fail(exitcode::kFailed, who + " cannot be reached: " +
                                                   rpc::DescribeFailure(computer->lastException,
                                                                        computer->lastFailureCause));
    return nullptr;
  }
  if (!computer->SessionOpen()) {
    refusal = Outcome::Fail(exitcode::kLogonRefused,
                            who + " holds no session" + (options_.user ? std::string() : " (give --user)"));
    return nullptr;
  }
  return computer;
}

std::string CtlSession::TakeMessages() {
  std::string joined;
  for (const std::string& message : dialogs_->TakeMessages()) joined += (joined.empty() ? "" : "; ") + message;
  return joined;
}

}  // namespace vtctl
