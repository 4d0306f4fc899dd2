#pragma once
// One run of vtctl on the console's services: the configuration file is
// checked, the password file read, the services started (every computer of
// the file dialled and logged on, as the console starts), the command done,
// and the services stopped (every session logged off). Nothing of the
// message list reaches the terminal.

#include <memory>
#include <optional>
#include <string>

#include "CtlDialogPort.h"
#include "CtlOutput.h"
#include "ports/Clock.h"
#include "ports/ProgressPort.h"
#include "services/ConsoleServices.h"

namespace core {
struct __RpcClientDescription;
}

namespace vtctl {

struct GlobalOptions {
  std::string config;  // empty: the console's default file in the current folder
  std::optional<std::string> user;
  std::optional<std::string> passwordFile;
  bool json = false;
  long connectTimeoutMs = 5000;
};

class CtlSession {
 public:
  explicit CtlSession(GlobalOptions options);
  ~CtlSession();

  // Starts the services; a failure is the outcome to end with.
  std::optional<Outcome> Open();
  // Logs off; the outcome when the configuration could not be saved.
  std::optional<Outcome> Close();

  services::ConsoleServices& Console() { return *console_; }
  CtlDialogPort& Dialogs() { return *dialogs_; }
  const GlobalOptions& Options() const { return options_; }

  // The computer COMPUTER of node NODE (UTF-8 names), logged on; otherwise
  // the outcome that says why not (usage for a name the file does not hold,
  // logon refused, or the node not reached).
  core::__RpcClientDescription* Computer(const std::string& node, const std::string& computer, Outcome& refusal);
  // The node NODE, with at least one of its computers logged on.
  bool Node(const std::string& node, Outcome& refusal);

  // The message boxes since the last call, joined for an error text.
  std::string TakeMessages();

 private:
  GlobalOptions options_;
  std::unique_ptr<CtlDialogPort> dialogs_;
  ports::SystemClock clock_;
  std::unique_ptr<ports::ProgressPort> progress_;
  std::unique_ptr<services::ConsoleServices> console_;
  bool started_ = false;
};

}  // namespace vtctl
