#pragma once
// vtctl tasks NODE COMPUTER, and vtctl task start|stop|restart NODE COMPUTER
// TASK: the commands of the navigation tree, with its checks (a data scan,
// the binding, administrator rights) and its messages.

#include <string>

#include "CtlOutput.h"

namespace vtctl {

class CtlSession;

Outcome RunTasks(CtlSession& session, const std::string& node, const std::string& computer);
// `verb`: start, stop or restart.
Outcome RunTaskCommand(CtlSession& session, const std::string& verb, const std::string& node,
                       const std::string& computer, const std::string& task);

}  // namespace vtctl
