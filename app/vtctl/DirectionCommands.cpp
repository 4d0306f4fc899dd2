#include "DirectionCommands.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "CtlSession.h"
#include "ExitCodes.h"
#include "services/DirectoryLoad.h"
#include "services/DirectoryNames.h"
#include "services/DryRunCalls.h"
#include "services/EntryEdit.h"
#include "services/EntryJson.h"
#include "text/Cp1251.h"

namespace vtctl {

namespace {

std::string U(const std::string& cp1251) { return text::Cp1251ToUtf8(cp1251); }

// "key: value" lines of an entry's JSON form, nested by indent.
void JsonText(const nlohmann::json& value, int depth, std::string& out) {
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  for (const auto& [key, item] : value.items()) {
    if (item.is_structured()) {
      if (item.empty()) continue;
      out += indent + key + ":\n";
      JsonText(item, depth + 1, out);
    } else {
      out += indent + key + ": " + (item.is_string() ? item.get<std::string>() : item.dump()) + "\n";
    }
  }
}

Outcome NodeFailure(CtlSession& session, const char* call, const std::string& node) {
  const std::string said = session.TakeMessages();
  return Outcome::Fail(exitcode::kFailed,
                       std::string(call) + " on node \"" + node + "\" failed" + (said.empty() ? "" : ": " + said));
}

}  // namespace

Outcome RunDirectionsList(CtlSession& session, const std::string& node, bool full) {
  Outcome refusal;
  if (!session.Node(node, refusal)) return refusal;
  const std::string nodeCp = text::Utf8ToCp1251(node);
  nlohmann::json entries = nlohmann::json::array();
  std::string out;
  if (!full) {
    const services::DirectoryNames names =
        services::LoadDirectoryNames(session.Console(), nodeCp, &session.Dialogs(), {});
    if (names.outcome != services::DirectoryNamesOutcome::kLoaded)
      return NodeFailure(session, "QMX_DirGetCount/QMX_DirGetAt", node);
    for (const services::ShortcutEntry& entry : names.entries) {
      const char* kind = entry.abonent ? "abonent" : "direction";
      entries.push_back({{"name", U(entry.name)}, {"kind", kind}, {"active", entry.active}});
      out += U(entry.name) + "\t" + kind + (entry.active ? "" : "\tblocked") + "\n";
    }
  } else {
    const services::DirectoryLoad load = services::LoadDirectory(session.Console(), nodeCp, &session.Dialogs(), {});
    if (load.outcome != services::DirectoryLoadOutcome::kLoaded)
      return NodeFailure(session, "the directory read (QMX_DirGetAt, QMX_DirGetAttrs, the Router's entry)", node);
    for (const model::_VxItemBase& entry : load.entries) {
      const nlohmann::json form = services::EntryJson(entry);
      entries.push_back(form);
      out += "[" + form["name"].get<std::string>() + "]\n";
      JsonText(form, 1, out);
    }
  }
  return Outcome::Done({{"node", node}, {"entries", entries}}, out);
}

Outcome RunDirectionsShow(CtlSession& session, const std::string& node, const std::string& name) {
  Outcome refusal;
  if (!session.Node(node, refusal)) return refusal;
  const services::EntryRead read = services::ReadEntry(session.Console(), text::Utf8ToCp1251(node),
                                                       text::Utf8ToCp1251(name), &session.Dialogs());
  if (!read.ok) return NodeFailure(session, "the read of the entry (QMX_DirGetAttrs, the Router's entry)", node);
  if (read.entry.queueEntryMissing)
    return Outcome::Fail(exitcode::kUsage, "node \"" + node + "\" has no entry \"" + name + "\"");
  const nlohmann::json form = services::EntryJson(read.entry);
  std::string out;
  JsonText(form, 0, out);
  return Outcome::Done(form, out);
}

Outcome RunDirectionsApply(CtlSession& session, const std::string& node, const std::string& file, bool dryRun) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Outcome::Fail(exitcode::kUsage, "cannot read \"" + file + "\"");
  const nlohmann::json form = nlohmann::json::parse(in, nullptr, false);
  if (form.is_discarded() || !form.is_object() || !form.contains("name") || !form["name"].is_string())
    return Outcome::Fail(exitcode::kUsage, "\"" + file + "\" holds no entry in the form 'directions show --json' writes");
  const std::string name = form["name"].get<std::string>();

  Outcome refusal;
  if (!session.Node(node, refusal)) return refusal;
  services::EntryRead read = services::ReadEntry(session.Console(), text::Utf8ToCp1251(node),
                                                 text::Utf8ToCp1251(name), &session.Dialogs());
  if (!read.ok) return NodeFailure(session, "the read of the entry (QMX_DirGetAttrs, the Router's entry)", node);
  if (read.entry.queueEntryMissing)
    return Outcome::Fail(exitcode::kUsage, "node \"" + node + "\" has no entry \"" + name + "\"");

  services::EntryApplyRequest request;
  request.shown = std::make_shared<model::_VxItemBase>(read.entry);
  request.gathered = read.entry;
  std::string error;
  if (!services::EntryFromJson(form, request.gathered, error))
    return Outcome::Fail(exitcode::kUsage, "\"" + file + "\": " + error);
  // The address-book completion is only asked for in the editor.
  request.checkAddress = [](bool) { return true; };
  request.dialogs = &session.Dialogs();
  session.TakeMessages();
  std::optional<services::DryRunCalls> recorded;
  if (dryRun) recorded.emplace(session.Console().Net());
  const services::EntryApplyResult result = services::ApplyEntry(session.Console(), request);
  if (dryRun) {
    const std::vector<services::RecordedCall> calls = recorded->Calls();
    recorded.reset();
    nlohmann::json list = nlohmann::json::array();
    std::string out;
    for (const services::RecordedCall& call : calls) {
      list.push_back({{"computer", U(call.computer)}, {"call", U(call.text)}});
      out += U(call.computer) + ": " + U(call.text) + "\n";
    }
    if (calls.empty()) out = "nothing to send\n";
    // The checks still run: a refused entry is refused in a dry run too.
    if (result.outcome != model::ApplyOutcome::kApplied) {
      const std::string said = session.TakeMessages();
      return Outcome::Fail(exitcode::kFailed, "the apply of \"" + name + "\" was refused" +
                                                  (said.empty() ? "" : ": " + said));
    }
    return Outcome::Done({{"node", node}, {"dryRun", true}, {"calls", list}}, out);
  }
  if (result.outcome != model::ApplyOutcome::kApplied) {
    const std::string said = session.TakeMessages();
    return Outcome::Fail(exitcode::kFailed,
                         "the apply of \"" + name + "\" (the Router's, then the queue manager's calls) failed" +
                             (said.empty() ? "" : ": " + said));
  }
  const nlohmann::json now = services::EntryJson(*request.shown);
  return Outcome::Done({{"node", node}, {"applied", true}, {"entry", now}}, U(result.appliedText) + "\n");
}

}  // namespace vtctl
