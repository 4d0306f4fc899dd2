#pragma once
// vtctl status: every computer of the configuration file.

#include "CtlOutput.h"

namespace vtctl {

class CtlSession;

Outcome RunStatus(CtlSession& session);

}  // namespace vtctl
