#pragma once
// vtctl's exit codes: scripts branch on them.

namespace vtctl::exitcode {
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;         // a call on the node failed or was refused
inline constexpr int kUsage = 2;          // the command line (or a name in it) is wrong
inline constexpr int kConfigMissing = 3;  // no such configuration file
inline constexpr int kLogonRefused = 5;   // the node refused the user or password
}  // namespace vtctl::exitcode
