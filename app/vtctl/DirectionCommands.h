#pragma once
// vtctl directions list|show|apply: a node's directory entries as the
// directions views read them, and an entry written back through the apply
// sequence of the entry view (its checks included).

#include <string>

#include "CtlOutput.h"

namespace vtctl {

class CtlSession;

Outcome RunDirectionsList(CtlSession& session, const std::string& node, bool full);
Outcome RunDirectionsShow(CtlSession& session, const std::string& node, const std::string& name);
// `file`: an entry in the form `show` prints.
Outcome RunDirectionsApply(CtlSession& session, const std::string& node, const std::string& file, bool dryRun);

}  // namespace vtctl
