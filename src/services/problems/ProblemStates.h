#pragma once
// The open problems and the rules that open, close and alert them. Fed with
// what each poll of a computer, and each favourites scan, found; the answer
// says what changed and whether the alerts (the pop-up, the alarm sound and
// the alarm program) fire now.
//
// Threads: one owner, the lane that runs the polls; the window thread reads
// Open() only through the services' snapshot.
//
//   services::ProblemStates problems({.alertAfterPolls = 1, .renotifyMinutes = 30});
//   auto seen = problems.Observe(ProblemScope::Computer("SRV1"), sightings, now);
//   if (seen.alert) RaiseAlerts();
//   for (const auto& event : seen.events) history.Write(event);

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/problems/Problem.h"

namespace services {

struct ProblemRules {
  // ALERT_AFTER_POLLS: a problem opens once this many polls in a row found it.
  unsigned alertAfterPolls = 1;
  // RENOTIFY_MINUTES: while a problem stays open, neither acknowledged nor
  // snoozed, its alerts fire again this often; 0 never. Unset, they fire at
  // every poll that finds it, as the message list reports it.
  std::optional<unsigned> renotifyMinutes;
};

// The problems one poll looked at: those of one computer, or the favourite
// groups. Problems outside it are neither found nor closed by that poll.
struct ProblemScope {
  static ProblemScope Computer(std::string name) { return {std::move(name), false, false}; }
  // A computer that could not be reached: only its channel was looked at,
  // what its disks, folders and tasks were stays as it was.
  static ProblemScope ChannelOf(std::string name) { return {std::move(name), false, true}; }
  static ProblemScope Favorites() { return {{}, true, false}; }
  bool Covers(const ProblemObject& object) const;

  std::string computer;
  bool favorites = false;
  bool channelOnly = false;
};

// One problem a poll found.
struct Sighting {
  ProblemObject object;
  Severity severity = Severity::Warning;
  std::string text;
};

struct Observation {
  std::vector<ProblemEvent> events;  // in the order they happened
  bool alert = false;                // the alerts fire now
};

class ProblemStates {
 public:
  explicit ProblemStates(ProblemRules rules = {}) : rules_(rules) {}
  void SetRules(const ProblemRules& rules) { rules_ = rules; }
  const ProblemRules& Rules() const { return rules_; }

  // What one poll found within `scope`, at `now` (seconds).
  Observation Observe(const ProblemScope& scope, const std::vector<Sighting>& sightings, int64_t now);

  // The administrator's answers; nothing when no such problem is open.
  std::optional<ProblemEvent> Acknowledge(const ProblemObject& object, const std::string& user,
                                          const std::string& comment, int64_t now);
  std::optional<ProblemEvent> Unacknowledge(const ProblemObject& object, int64_t now);
  std::optional<ProblemEvent> Snooze(const ProblemObject& object, int64_t until, int64_t now);

  // The open problems, critical before warnings, then the oldest first.
  std::vector<Problem> Open() const;
  const Problem* Find(const ProblemObject& object) const;
  // Open and not acknowledged (snoozed ones count: they are only quiet).
  size_t OpenUnacknowledged() const;

 private:
  struct Streak {
    uint32_t polls = 0;
    int64_t firstSeen = 0;
  };
  bool Quiet(const Problem& problem, int64_t now) const;

  ProblemRules rules_;
  std::map<ProblemObject, Problem> open_;
  std::map<ProblemObject, Streak> streaks_;  // found, but not yet in enough polls
};

}  // namespace services
