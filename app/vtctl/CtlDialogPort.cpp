#include "CtlDialogPort.h"

#include "text/Cp1251.h"
#include "text/Strings.h"

namespace vtctl {

CtlDialogPort::CtlDialogPort(app::Credentials credentials) : credentials_(std::move(credentials)) {}

void CtlDialogPort::Keep(const std::string& caption, const std::string& textCp) {
  messages_.push_back(text::Cp1251ToUtf8(caption) + ": " + text::Cp1251ToUtf8(text::Trim(textCp, "\r\n")));
}

ports::MsgAnswer CtlDialogPort::ShowMessage(const ports::MessageBoxRequest& request) {
  Keep(request.caption, request.text);
  if (request.buttons == ports::MsgButtons::YesNo && confirmations_ > 0) {
    --confirmations_;
    return ports::MsgAnswer::Yes;
  }
  // The answer that changes nothing.
  switch (request.buttons) {
    case ports::MsgButtons::Ok: return ports::MsgAnswer::Ok;
    case ports::MsgButtons::YesNo: return ports::MsgAnswer::No;
    case ports::MsgButtons::AbortRetryIgnore: return ports::MsgAnswer::Abort;
    default: return ports::MsgAnswer::Cancel;
  }
}

void CtlDialogPort::ShowRichMessage(const std::string& caption, const ports::RichText& body) {
  std::string plain;
  for (const auto& paragraph : body.paragraphs)
    for (const auto& run : paragraph) plain += run.text;
  Keep(caption, plain);
}

int CtlDialogPort::Ask(const ports::QuestionRequest& request) {
  Keep(request.caption, request.body.Plain());
  // The rights conflict at start-up: "continue" keeps the other console's
  // rights and lets this one read.
  return request.buttons.empty() ? -1 : 0;
}

std::optional<std::string> CtlDialogPort::SaveFile(const ports::FileDialogRequest&) { return std::nullopt; }
std::optional<std::string> CtlDialogPort::OpenFile(const ports::FileDialogRequest&) { return std::nullopt; }
std::optional<std::string> CtlDialogPort::BrowseFolder(const std::string&, const std::string&) { return std::nullopt; }

std::optional<ports::LogonAnswer> CtlDialogPort::Logon(const ports::LogonRequest& request) {
  if (!credentials_.user) {
    unanswered_.push_back(text::Cp1251ToUtf8(request.computerName));
    return std::nullopt;
  }
  ports::LogonAnswer answer;
  answer.userName = *credentials_.user;
  answer.password = credentials_.PasswordFor(request.computerName);
  return answer;
}

std::vector<std::string> CtlDialogPort::TakeMessages() {
  std::vector<std::string> taken;
  taken.swap(messages_);
  return taken;
}

}  // namespace vtctl
