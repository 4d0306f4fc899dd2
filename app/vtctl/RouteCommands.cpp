#include "RouteCommands.h"

#include "CtlSession.h"
#include "ExitCodes.h"
#include "model/host/VtHostData.h"
#include "model/item/OrAddress.h"
#include "services/EntryEdit.h"
#include "services/RoutingChange.h"
#include "services/RoutingRows.h"
#include "text/Cp1251.h"
#include "text/Strings.h"

namespace vtctl {

namespace {

std::string U(const std::string& cp1251) { return text::Cp1251ToUtf8(cp1251); }

const char* IconWord(services::RouteIcon icon) {
  switch (icon) {
    case services::RouteIcon::kAnyAddress: return "any address";
    case services::RouteIcon::kAbonent: return "abonent";
    case services::RouteIcon::kLocal: return "local";
    case services::RouteIcon::kTypeA: return "alias";
    case services::RouteIcon::kRoute: break;
  }
  return "route";
}

// The node's routing tables and abonent records, read as the view reads them.
bool Load(CtlSession& session, const std::string& node, Outcome& refusal) {
  if (!session.Node(node, refusal)) return false;
  session.TakeMessages();
  const model::LoadWindow window{&session.Dialogs(), nullptr};
  const services::RoutingOutcome loaded =
      services::LoadRouting(session.Console(), text::Utf8ToCp1251(node), &window);
  if (loaded == services::RoutingOutcome::kRefused || loaded == services::RoutingOutcome::kFailed) {
    const std::string said = session.TakeMessages();
    refusal = Outcome::Fail(exitcode::kFailed, "GetRoutList/GetAbonentInfo on node \"" + node + "\" failed" +
                                                   (said.empty() ? "" : ": " + said));
    return false;
  }
  return true;
}

model::VtHostData& DataOf(CtlSession& session, const std::string& node) {
  return model::VtHostData::Of(*session.Console().Net().FindMailServer(text::Utf8ToCp1251(node)));
}

std::vector<services::RoutingRow> RowsOf(model::VtHostData& data, int level) {
  return services::RoutingRowsOf(data.routingTable[static_cast<size_t>(level)],
                                 [&](const std::string& name) { return data.FindAbonentSection(name).has_value(); });
}

const services::RoutingRow* FindRow(const std::vector<services::RoutingRow>& rows, const std::string& keyCp) {
  const std::string key = text::ToUpperAscii(text::Trim(keyCp));
  for (const services::RoutingRow& row : rows)
    if (row.key == key) return &row;
  return nullptr;
}

Outcome Changed(CtlSession& session, services::RoutingOutcome outcome, const std::string& call,
                nlohmann::json done, const std::string& text) {
  if (outcome == services::RoutingOutcome::kDone || outcome == services::RoutingOutcome::kNothing) {
    done["changed"] = outcome == services::RoutingOutcome::kDone;
    return Outcome::Done(std::move(done), outcome == services::RoutingOutcome::kDone ? text : "unchanged\n");
  }
  const std::string said = session.TakeMessages();
  return Outcome::Fail(exitcode::kFailed, call + " failed" + (said.empty() ? "" : ": " + said));
}

}  // namespace

std::optional<int> ParseLevel(const std::string& given) {
  if (given.size() == 1 && given[0] >= '0' && given[0] < '0' + model::kLevelCount) return given[0] - '0';
  const std::string upper = text::ToUpperAscii(given);
  for (int level = 0; level < model::kLevelCount; ++level)
    if (upper == model::LevelName(level)) return level;
  return std::nullopt;
}

Outcome RunRoutesList(CtlSession& session, const std::string& node, std::optional<int> only) {
  Outcome refusal;
  if (!Load(session, node, refusal)) return refusal;
  model::VtHostData& data = DataOf(session, node);
  nlohmann::json levels = nlohmann::json::array();
  std::string out;
  for (int level = 0; level < model::kLevelCount; ++level) {
    if (only && *only != level) continue;
    nlohmann::json rows = nlohmann::json::array();
    const std::string name(model::LevelName(level));
    out += "[" + std::to_string(level) + " " + name + "]\n";
    for (const services::RoutingRow& row : RowsOf(data, level)) {
      rows.push_back({{"key", U(row.key)},
                      {"type", std::string(1, row.type)},
                      {"target", U(row.target)},
                      {"kind", IconWord(row.icon)}});
      out += "  " + U(row.key) + "\t" + std::string(1, row.type) + "\t" + U(row.target) + "\n";
    }
    levels.push_back({{"level", level}, {"name", name}, {"rows", rows}});
  }
  return Outcome::Done({{"node", node}, {"levels", levels}}, out);
}

Outcome RunRoutesSet(CtlSession& session, const std::string& node, int level, const std::string& key,
                     const std::vector<std::string>& targets) {
  Outcome refusal;
  if (!Load(session, node, refusal)) return refusal;
  model::VtHostData& data = DataOf(session, node);
  const std::vector<services::RoutingRow> rows = RowsOf(data, level);
  std::string joined;
  for (const std::string& target : targets) joined += (joined.empty() ? "" : ",") + text::Utf8ToCp1251(target);
  const std::string keyCp = text::Utf8ToCp1251(key);
  const services::RoutingRow* existing = FindRow(rows, keyCp);

  services::RouteEdit edit;
  edit.mailServer = text::Utf8ToCp1251(node);
  edit.level = level;
  edit.existingRow = existing != nullptr;
  edit.oldKey = existing ? existing->key : std::string();
  edit.newKey = keyCp;
  edit.oldTarget = existing ? existing->target : std::string();
  edit.newTarget = joined;
  // As the editor tells it: one target that is an abonent of the node.
  const std::vector<std::string> names = services::TargetNames(joined);
  edit.abonentTarget = names.size() == 1 && data.FindAbonentSection(text::ToUpperAscii(names[0])).has_value();
  edit.hasAdministratorRights = services::HasNodeRights(session.Console(), edit.mailServer);
  session.TakeMessages();
  const services::RoutingOutcome outcome = services::ChangeRoutingEntry(session.Console(), edit, session.Dialogs());
  const char* call = !edit.existingRow ? "AddRoutItem" : existing->key == text::ToUpperAscii(keyCp) ? "RedirRoutItem"
                                                                                                    : "AddRoutItem";
  return Changed(session, outcome, std::string(call) + " " + key + " on level " + std::to_string(level),
                 {{"node", node}, {"level", level}, {"key", key}, {"target", U(services::NormalizedTargets(joined))}},
                 key + " -> " + U(services::NormalizedTargets(text::ToUpperAscii(joined))) + "\n");
}

Outcome RunRoutesDelete(CtlSession& session, const std::string& node, int level, const std::string& key) {
  Outcome refusal;
  if (!Load(session, node, refusal)) return refusal;
  const std::vector<services::RoutingRow> rows = RowsOf(DataOf(session, node), level);
  const services::RoutingRow* existing = FindRow(rows, text::Utf8ToCp1251(key));
  if (existing == nullptr)
    return Outcome::Fail(exitcode::kUsage,
                         "level " + std::to_string(level) + " of node \"" + node + "\" has no key \"" + key + "\"");
  services::RouteDeletion deletion;
  deletion.mailServer = text::Utf8ToCp1251(node);
  deletion.level = level;
  deletion.rows.push_back({existing->key, existing->target});
  deletion.hasAdministratorRights = services::HasNodeRights(session.Console(), deletion.mailServer);
  session.TakeMessages();
  // The command is the confirmation of the view's question; a row routed to
  // SYSOP is asked about once more, and that answer stays No.
  session.Dialogs().ConfirmNext(1);
  const services::RoutingOutcome outcome = services::DeleteRoutingEntries(session.Console(), deletion, session.Dialogs());
  session.Dialogs().ConfirmNext(0);
  if (outcome == services::RoutingOutcome::kNothing)
    return Outcome::Fail(exitcode::kFailed, "DelRoutItem " + key + " was not sent, the question was answered No: " +
                                                session.TakeMessages());
  return Changed(session, outcome, "DelRoutItem " + key + " on level " + std::to_string(level),
                 {{"node", node}, {"level", level}, {"key", key}}, "deleted " + key + "\n");
}

}  // namespace vtctl
