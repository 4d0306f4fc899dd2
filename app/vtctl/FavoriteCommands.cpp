#include "FavoriteCommands.h"

#include <ctime>

#include "CtlSession.h"
#include "ExitCodes.h"
#include "services/FavoriteMemberRows.h"
#include "services/FavoritesSnapshot.h"
#include "text/Cp1251.h"
#include "text/Strings.h"

namespace vtctl {

namespace {

std::string U(const std::string& cp1251) { return text::Cp1251ToUtf8(cp1251); }

// The node's time stamps are local wall-clock seconds counted as if UTC.
int64_t LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int64_t>(timegm(&local));
}

std::vector<std::string> Lines(const std::string& textCp) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < textCp.size()) {
    size_t end = textCp.find_first_of("\r\n", at);
    if (end == std::string::npos) end = textCp.size();
    const std::string line = text::Trim(textCp.substr(at, end - at));
    if (!line.empty()) lines.push_back(U(line));
    at = end + 1;
  }
  return lines;
}

nlohmann::json MemberJson(const services::FavoriteMember& member, bool scanned, int64_t now) {
  nlohmann::json json = {{"node", U(member.serverName)}, {"name", U(member.itemName)}, {"resolved", member.resolved}};
  if (!scanned) return json;
  nlohmann::json columns = nlohmann::json::object();
  const std::vector<std::string> texts = member.resolved
                                             ? services::MemberRowTexts(member.item, now)
                                             : services::UnresolvedMemberRowTexts(member.serverName, member.itemName);
  const std::vector<std::string>& titles = services::MemberColumnTitles();
  for (size_t i = 1; i < texts.size() && i < titles.size(); ++i) columns[U(titles[i])] = U(texts[i]);
  json["columns"] = columns;
  json["alarms"] = member.resolved ? nlohmann::json(Lines(member.item.alertText)) : nlohmann::json::array();
  json["severe"] = member.resolved && member.item.alertSevere != 0;
  return json;
}

Outcome Groups(CtlSession& session, const std::optional<std::string>& only, bool scanned) {
  const std::vector<services::FavoriteGroupView> groups = services::TakeFavorites(session.Console());
  if (only && services::FindFavoriteGroup(groups, text::Utf8ToCp1251(*only)) == nullptr)
    return Outcome::Fail(exitcode::kUsage, "no favourite group \"" + *only + "\" in the configuration file");
  const int64_t now = LocalNow();
  nlohmann::json list = nlohmann::json::array();
  std::string out;
  bool anyAlarm = false;
  for (const services::FavoriteGroupView& group : groups) {
    if (only && group.settings.name != text::Utf8ToCp1251(*only)) continue;
    nlohmann::json members = nlohmann::json::array();
    out += U(group.settings.name) + (scanned ? (group.alarm ? ": ALARM" : ": ok") : "") +
           (group.settings.comment.empty() ? "" : "  (" + U(group.settings.comment) + ")") + "\n";
    for (const services::FavoriteMember& member : group.members) {
      const nlohmann::json json = MemberJson(member, scanned, now);
      members.push_back(json);
      out += "  " + U(member.serverName) + " / " + U(member.itemName) + (member.resolved ? "" : "  (not watched)") + "\n";
      if (scanned)
        for (const auto& alarm : json["alarms"]) out += "    " + alarm.get<std::string>() + "\n";
    }
    nlohmann::json entry = {{"name", U(group.settings.name)},
                            {"comment", U(group.settings.comment)},
                            {"scanPeriod", group.settings.scanPeriod},
                            {"members", members}};
    if (scanned) entry["alarm"] = group.alarm;
    anyAlarm = anyAlarm || group.alarm;
    list.push_back(std::move(entry));
  }
  nlohmann::json doc = {{"groups", list}};
  if (scanned) doc["alarm"] = anyAlarm;
  return Outcome::Done(std::move(doc), out);
}

}  // namespace

Outcome RunFavoritesList(CtlSession& session) { return Groups(session, std::nullopt, false); }

Outcome RunFavoritesScan(CtlSession& session, const std::optional<std::string>& group) {
  const std::vector<services::FavoriteGroupView> groups = services::TakeFavorites(session.Console());
  if (group && services::FindFavoriteGroup(groups, text::Utf8ToCp1251(*group)) == nullptr)
    return Outcome::Fail(exitcode::kUsage, "no favourite group \"" + *group + "\" in the configuration file");
  // The first scan after the start-up: every group is due.
  session.Console().OnFavoritesTimer();
  return Groups(session, group, true);
}

}  // namespace vtctl
