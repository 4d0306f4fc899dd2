#pragma once
// A problem as a state rather than a message: it opens when a poll (or a
// favourites scan) finds it, stays open while later ones find it again, may
// be acknowledged or snoozed by the administrator, and closes when a poll
// finds it gone. The message list still says what every poll found; the
// problems decide when the alerts fire and what the problems window lists.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace services {

enum class ProblemKind {
  NoChannel,             // the computer cannot be reached
  TaskNotRunning,        // a task of the computer is stopped or failed
  DiskLow,               // below the danger limit (warning) or the critical one
  FolderOverLimit,       // a watched folder holds more files than allowed
  ReplicationOutOfSync,  // the replication is not in sync
  GroupAlarm,            // a favourite group found an entry over its thresholds
  RightsConflict,        // another console holds the administrator rights
};

enum class Severity { Warning, Critical };

// What a problem is about: a computer of a node and, within it, a disk, a
// folder or a task; a favourite group names only the group.
struct ProblemObject {
  ProblemKind kind{};
  std::string node;
  std::string computer;
  std::string item;  // the disk, folder, task or group; empty for the computer itself
  auto operator<=>(const ProblemObject&) const = default;
};

struct Acknowledgement {
  std::string user;     // the logged-on user who acknowledged it
  std::string comment;
  int64_t at = 0;
};

struct Problem {
  ProblemObject object;
  Severity severity = Severity::Warning;
  std::string text;    // what the poll said of it (CP1251), for the windows
  int64_t firstSeen = 0;  // seconds since the epoch
  int64_t lastSeen = 0;
  uint32_t polls = 0;  // the polls that found it, in a row, the first one included
  std::optional<Acknowledgement> acknowledged;
  int64_t snoozedUntil = 0;  // 0: not snoozed
  int64_t lastAlert = 0;     // when its alerts last fired; 0: never
};

enum class ProblemChange { Opened, Worsened, Eased, Acknowledged, Unacknowledged, Snoozed, Closed };

struct ProblemEvent {
  ProblemChange change{};
  Problem problem;  // as it is after the change
  int64_t at = 0;
};

// Stable names for logs and the history: "no-channel", "opened", ...
const char* KindName(ProblemKind kind);
const char* ChangeName(ProblemChange change);
const char* SeverityName(Severity severity);

}  // namespace services
