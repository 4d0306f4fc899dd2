#pragma once
// vtctl routes list|set|delete: a node's routing tables as the routing view
// lists them, and one entry changed or deleted through its editor's calls
// (with its rights check and the Router's answers).

#include <optional>
#include <string>

#include "CtlOutput.h"

namespace vtctl {

class CtlSession;

// A level as given on the command line: 0..5 or its name (C, ADMD, PRMD,
// ORG, OU, PN, any case); nothing when it is neither.
std::optional<int> ParseLevel(const std::string& text);

Outcome RunRoutesList(CtlSession& session, const std::string& node, std::optional<int> level);
// TARGETS joined by ",".
Outcome RunRoutesSet(CtlSession& session, const std::string& node, int level, const std::string& key,
                     const std::vector<std::string>& targets);
Outcome RunRoutesDelete(CtlSession& session, const std::string& node, int level, const std::string& key);

}  // namespace vtctl
