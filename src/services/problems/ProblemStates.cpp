#include "services/problems/ProblemStates.h"

#include <algorithm>
#include <set>

namespace services {

const char* KindName(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::NoChannel: return "no-channel";
    case ProblemKind::TaskNotRunning: return "task-not-running";
    case ProblemKind::DiskLow: return "disk-low";
    case ProblemKind::FolderOverLimit: return "folder-over-limit";
    case ProblemKind::ReplicationOutOfSync: return "replication-out-of-sync";
    case ProblemKind::GroupAlarm: return "favorite-group-alarm";
    case ProblemKind::RightsConflict: return "rights-conflict";
  }
  return "unknown";
}

const char* ChangeName(ProblemChange change) {
  switch (change) {
    case ProblemChange::Opened: return "opened";
    case ProblemChange::Worsened: return "worsened";
    case ProblemChange::Eased: return "eased";
    case ProblemChange::Acknowledged: return "acknowledged";
    case ProblemChange::Unacknowledged: return "unacknowledged";
    case ProblemChange::Snoozed: return "snoozed";
    case ProblemChange::Closed: return "closed";
  }
  return "unknown";
}

const char* SeverityName(Severity severity) { return severity == Severity::Critical ? "critical" : "warning"; }

bool ProblemScope::Covers(const ProblemObject& object) const {
  if (favorites) return object.kind == ProblemKind::GroupAlarm;
  if (channelOnly && object.kind != ProblemKind::NoChannel) return false;
  return object.kind != ProblemKind::GroupAlarm && object.computer == computer;
}

bool ProblemStates::Quiet(const Problem& problem, int64_t now) const {
  return problem.acknowledged.has_value() || problem.snoozedUntil > now;
}

Observation ProblemStates::Observe(const ProblemScope& scope, const std::vector<Sighting>& sightings, int64_t now) {
  // One sighting an object, the worst one: a disk is below one limit or the other.
  std::map<ProblemObject, const Sighting*> found;
  for (const Sighting& sighting : sightings) {
    if (!scope.Covers(sighting.object)) continue;
    const Sighting*& kept = found[sighting.object];
    if (kept == nullptr || sighting.severity > kept->severity) kept = &sighting;
  }

  Observation seen;
  std::set<ProblemObject> fresh;  // opened or worsened by this poll
  for (const auto& [object, sighting] : found) {
    auto open = open_.find(object);
    if (open == open_.end()) {
      Streak& streak = streaks_[object];
      if (streak.polls++ == 0) streak.firstSeen = now;
      if (streak.polls < std::max(1u, rules_.alertAfterPolls)) continue;
      Problem problem;
      problem.object = object;
      problem.severity = sighting->severity;
      problem.text = sighting->text;
      problem.firstSeen = streak.firstSeen;
      problem.lastSeen = now;
      problem.polls = streak.polls;
      streaks_.erase(object);
      open = open_.emplace(object, std::move(problem)).first;
      seen.events.push_back({ProblemChange::Opened, open->second, now});
      fresh.insert(object);
      continue;
    }
    Problem& problem = open->second;
    problem.lastSeen = now;
    ++problem.polls;
    problem.text = sighting->text;
    if (problem.snoozedUntil != 0 && problem.snoozedUntil <= now) {
      // The snooze is over: the next poll that finds it alerts again.
      problem.snoozedUntil = 0;
      fresh.insert(object);
    }
    if (sighting->severity != problem.severity) {
      const bool worse = sighting->severity > problem.severity;
      problem.severity = sighting->severity;
      if (worse) {
        // What was acknowledged or snoozed was the lesser problem.
        problem.acknowledged.reset();
        problem.snoozedUntil = 0;
        fresh.insert(object);
      }
      seen.events.push_back({worse ? ProblemChange::Worsened : ProblemChange::Eased, problem, now});
    }
  }

  // What this poll looked at and did not find is over.
  for (auto it = open_.begin(); it != open_.end();) {
    if (scope.Covers(it->first) && !found.count(it->first)) {
      seen.events.push_back({ProblemChange::Closed, it->second, now});
      it = open_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = streaks_.begin(); it != streaks_.end();)
    it = scope.Covers(it->first) && !found.count(it->first) ? streaks_.erase(it) : std::next(it);

  for (auto& [object, problem] : open_) {
    if (!found.count(object) || Quiet(problem, now)) continue;
    bool due = fresh.count(object) > 0;
    if (!due && !rules_.renotifyMinutes) due = true;  // at every poll that finds it
    if (!due && *rules_.renotifyMinutes > 0)
      due = now - problem.lastAlert >= int64_t{*rules_.renotifyMinutes} * 60;
    seen.alert = seen.alert || due;
  }
  if (seen.alert) {
    // The alerts are one for all: every problem they speak for has been told.
    for (auto& [object, problem] : open_)
      if (found.count(object) && !Quiet(problem, now)) problem.lastAlert = now;
  }
  return seen;
}

std::optional<ProblemEvent> ProblemStates::Acknowledge(const ProblemObject& object, const std::string& user,
                                                       const std::string& comment, int64_t now) {
  auto open = open_.find(object);
  if (open == open_.end()) return std::nullopt;
  open->second.acknowledged = Acknowledgement{user, comment, now};
  return ProblemEvent{ProblemChange::Acknowledged, open->second, now};
}

std::optional<ProblemEvent> ProblemStates::Unacknowledge(const ProblemObject& object, int64_t now) {
  auto open = open_.find(object);
  if (open == open_.end() || !open->second.acknowledged) return std::nullopt;
  open->second.acknowledged.reset();
  return ProblemEvent{ProblemChange::Unacknowledged, open->second, now};
}

std::optional<ProblemEvent> ProblemStates::Snooze(const ProblemObject& object, int64_t until, int64_t now) {
  auto open = open_.find(object);
  if (open == open_.end() || until <= now) return std::nullopt;
  open->second.snoozedUntil = until;
  return ProblemEvent{ProblemChange::Snoozed, open->second, now};
}

std::vector<Problem> ProblemStates::Open() const {
  std::vector<Problem> list;
  for (const auto& [object, problem] : open_) list.push_back(problem);
  std::stable_sort(list.begin(), list.end(), [](const Problem& a, const Problem& b) {
    if (a.severity != b.severity) return a.severity > b.severity;
    return a.firstSeen < b.firstSeen;
  });
  return list;
}

const Problem* ProblemStates::Find(const ProblemObject& object) const {
  auto open = open_.find(object);
  return open == open_.end() ? nullptr : &open->second;
}

size_t ProblemStates::OpenUnacknowledged() const {
  return static_cast<size_t>(
      std::count_if(open_.begin(), open_.end(), [](const auto& entry) { return !entry.second.acknowledged; }));
}

}  // namespace services
