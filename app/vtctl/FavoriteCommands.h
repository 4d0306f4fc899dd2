#pragma once
// vtctl favorites list|scan: the favourite groups of the configuration file
// with their members, and one scan of them with each member's alarms.

#include <optional>
#include <string>

#include "CtlOutput.h"

namespace vtctl {

class CtlSession;

Outcome RunFavoritesList(CtlSession& session);
// `group` set: only that group is reported (the scan runs as the console's
// first one, over every group).
Outcome RunFavoritesScan(CtlSession& session, const std::optional<std::string>& group);

}  // namespace vtctl
