#include "services/EntryJson.h"

#include "model/item/AgentRows.h"
#include "model/schedule/ScheduleRow.h"
#include "model/schedule/TempModeText.h"
#include "text/Cp1251.h"

namespace services {

namespace {

std::string U(const std::string& cp1251) { return text::Cp1251ToUtf8(cp1251); }
std::string Cp(const std::string& utf8) { return text::Utf8ToCp1251(utf8); }

}  // namespace

nlohmann::json EntryJson(const model::_VxItemBase& entry) {
  nlohmann::json agents = nlohmann::json::array();
  if (!entry.viaLocalFolder)
    for (const model::AgentRow& row : model::LinkTextToAgentRows(entry.linkParameters))
      agents.push_back({{"name", U(row.name)}, {"value", U(row.value)}});
  nlohmann::json schedule = nlohmann::json::array();
  for (const model::CTempModeFrame& frame : entry.schedule) {
    const model::ScheduleRow row = model::FrameToRow(frame);
    schedule.push_back({{"frame", U(model::FormatText(frame))},
                        {"type", U(row.type)},
                        {"start", U(row.startWeekday.empty() ? row.startTime : row.startWeekday + " " + row.startTime)},
                        {"end", U(row.endWeekday.empty() ? row.endTime : row.endWeekday + " " + row.endTime)},
                        {"mode", U(row.mode)},
                        {"interval", U(row.interval)}});
  }
  nlohmann::json parameters = nlohmann::json::array();
  for (const auto& parameter : entry.parameters)
    parameters.push_back({{"name", U(parameter.name)}, {"value", U(parameter.value)}});
  nlohmann::json routing = nlohmann::json::object();
  for (int level = 0; level < model::kLevelCount; ++level) {
    nlohmann::json addresses = nlohmann::json::array();
    for (const std::string& address : entry.routingAddresses[static_cast<size_t>(level)]) addresses.push_back(U(address));
    routing[std::string(model::LevelName(level))] = addresses;
  }
  nlohmann::json counters = nlohmann::json::array();
  for (uint32_t counter : entry.queueCounters) counters.push_back(counter);
  return {{"name", U(entry.mailboxName)},
          {"kind", entry.kind == 1 ? "abonent" : "direction"},
          {"priority", entry.priority},
          {"active", entry.active != 0},
          {"callAtInterval", entry.callAtInterval != 0},
          {"noCallOnArrival", entry.noCallOnArrival != 0},
          {"extraOption", entry.extraOption},
          {"forcedConnection", entry.forcedConnection != 0},
          {"hideFromAddressBook", entry.hideFromAddressBook != 0},
          {"viaLocalFolder", entry.viaLocalFolder != 0},
          {"linkParameters", U(entry.linkParameters)},
          {"agents", agents},
          {"schedule", schedule},
          {"parameters", parameters},
          {"routing", routing},
          {"note", U(entry.note)},
          {"passwordSet", entry.passwordSet != 0},
          {"mailboxAddress", U(entry.mailboxAddress)},
          {"stateWord", entry.stateWord},
          {"counters", counters}};
}

bool EntryFromJson(const nlohmann::json& form, model::_VxItemBase& entry, std::string& error) {
  model::_VxItemBase work = entry;
  try {
    if (!form.is_object()) throw std::runtime_error("the entry is not a JSON object");
    const auto flag = [&](const char* key, int32_t& field) { field = form.at(key).get<bool>() ? 1 : 0; };
    if (Cp(form.at("name").get<std::string>()) != entry.mailboxName)
      throw std::runtime_error("\"name\" is \"" + form.at("name").get<std::string>() + "\", not the entry \"" +
                               U(entry.mailboxName) + "\"");
    const std::string kind = form.at("kind").get<std::string>();
    if (kind != "direction" && kind != "abonent") throw std::runtime_error("\"kind\" is neither direction nor abonent");
    work.kind = kind == "abonent" ? 1 : 0;
    work.priority = form.at("priority").get<uint32_t>();
    flag("active", work.active);
    flag("callAtInterval", work.callAtInterval);
    flag("noCallOnArrival", work.noCallOnArrival);
    work.extraOption = form.at("extraOption").get<int32_t>();
    flag("forcedConnection", work.forcedConnection);
    flag("hideFromAddressBook", work.hideFromAddressBook);
    flag("viaLocalFolder", work.viaLocalFolder);
    if (work.viaLocalFolder) {
      work.linkParameters = Cp(form.at("linkParameters").get<std::string>());
    } else {
      std::vector<model::AgentRow> rows;
      for (const auto& agent : form.at("agents"))
        rows.push_back({Cp(agent.at("name").get<std::string>()), Cp(agent.at("value").get<std::string>())});
      work.linkParameters = model::AgentRowsToLinkText(rows);
    }
    work.schedule.clear();
    for (const auto& row : form.at("schedule")) {
      model::CTempModeFrame frame;
      const std::string textForm = row.at("frame").get<std::string>();
      if (!model::ParseText(Cp(textForm), frame))
        throw std::runtime_error("schedule frame \"" + textForm + "\" does not parse");
      work.schedule.push_back(frame);
    }
    work.parameters.clear();
    for (const auto& parameter : form.at("parameters"))
      work.parameters.push_back({Cp(parameter.at("name").get<std::string>()), Cp(parameter.at("value").get<std::string>())});
    const nlohmann::json& routing = form.at("routing");
    if (!routing.is_object()) throw std::runtime_error("\"routing\" is not an object");
    for (int level = 0; level < model::kLevelCount; ++level) {
      const std::string levelName(model::LevelName(level));
      auto& addresses = work.routingAddresses[static_cast<size_t>(level)];
      addresses.clear();
      if (routing.contains(levelName))
        for (const auto& address : routing.at(levelName)) addresses.push_back(Cp(address.get<std::string>()));
    }
    for (const auto& [key, value] : routing.items()) {
      bool known = false;
      for (int level = 0; level < model::kLevelCount; ++level) known = known || key == model::LevelName(level);
      if (!known) throw std::runtime_error("\"routing\" names no level \"" + key + "\"");
    }
    work.note = Cp(form.at("note").get<std::string>());
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  entry = std::move(work);
  return true;
}

}  // namespace services
