#pragma once
// The dialogs of a one-command run: the logon is answered from the
// credentials, the rights conflict by "continue", and every message box is
// kept (UTF-8) so that a failed command can say what the node answered.
// Nothing is printed here; nothing is ever asked of a person.

#include <string>
#include <vector>

#include "Credentials.h"
#include "ports/DialogPort.h"

namespace vtctl {

class CtlDialogPort : public ports::DialogPort {
 public:
  explicit CtlDialogPort(app::Credentials credentials);

  ports::MsgAnswer ShowMessage(const ports::MessageBoxRequest& request) override;
  void ShowRichMessage(const std::string& caption, const ports::RichText& body) override;
  int Ask(const ports::QuestionRequest& request) override;
  std::optional<std::string> SaveFile(const ports::FileDialogRequest& request) override;
  std::optional<std::string> OpenFile(const ports::FileDialogRequest& request) override;
  std::optional<std::string> BrowseFolder(const std::string& title, const std::string& initialPath) override;
  std::optional<ports::LogonAnswer> Logon(const ports::LogonRequest& request) override;

  // The next `count` yes/no questions are answered Yes: the command line
  // already said what a window would ask to confirm. Every other question
  // gets the answer that changes nothing.
  void ConfirmNext(int count) { confirmations_ = count; }

  // "caption: text" of every box since the last Take, UTF-8.
  std::vector<std::string> TakeMessages();
  // The computers (UTF-8) the logon could not be answered for: no --user.
  const std::vector<std::string>& Unanswered() const { return unanswered_; }

 private:
  void Keep(const std::string& caption, const std::string& text);

  app::Credentials credentials_;
  std::vector<std::string> messages_;
  std::vector<std::string> unanswered_;
  int confirmations_ = 0;
};

}  // namespace vtctl
