#include "TaskCommands.h"

#include "CtlSession.h"
#include "ExitCodes.h"
#include "core/net/RpcClientDescription.h"
#include "rpc/iface/Interface.h"
#include "services/StatusJson.h"
#include "services/TreeCommand.h"
#include "text/Cp1251.h"

namespace vtctl {

namespace {

std::string U(const std::string& cp1251) { return text::Cp1251ToUtf8(cp1251); }

std::vector<services::TaskSnapshot> TasksOf(CtlSession& session, const core::__RpcClientDescription& computer) {
  std::vector<services::TaskSnapshot> tasks;
  for (const core::TaskRow& row : session.Console().Tasks().Rows(computer.index))
    tasks.push_back({row.name, row.comment, row.state, rpc::TaskStateText(row.state)});
  return tasks;
}

Outcome TaskList(const std::vector<services::TaskSnapshot>& tasks, nlohmann::json head) {
  nlohmann::json list = nlohmann::json::array();
  std::string out;
  for (const services::TaskSnapshot& task : tasks) {
    list.push_back(services::TaskJson(task));
    out += U(task.name) + "\t" + U(task.stateText) + "\t" + U(task.comment) + "\n";
  }
  head["tasks"] = list;
  return Outcome::Done(std::move(head), out);
}

int32_t CommandOf(const std::string& verb) {
  if (verb == "start") return rpc::taskcmd::kStart;
  if (verb == "stop") return rpc::taskcmd::kStop;
  if (verb == "restart") return rpc::taskcmd::kRestart;
  return rpc::taskcmd::kNone;
}

}  // namespace

Outcome RunTasks(CtlSession& session, const std::string& node, const std::string& name) {
  Outcome refusal;
  core::__RpcClientDescription* computer = session.Computer(node, name, refusal);
  if (computer == nullptr) return refusal;
  return TaskList(TasksOf(session, *computer), {{"node", node}, {"computer", name}});
}

Outcome RunTaskCommand(CtlSession& session, const std::string& verb, const std::string& node, const std::string& name,
                       const std::string& task) {
  const int32_t command = CommandOf(verb);
  if (command == rpc::taskcmd::kNone)
    return Outcome::Fail(exitcode::kUsage, "unknown task command \"" + verb + "\" (start, stop or restart)");
  Outcome refusal;
  core::__RpcClientDescription* computer = session.Computer(node, name, refusal);
  if (computer == nullptr) return refusal;
  const std::string taskCp = text::Utf8ToCp1251(task);
  bool known = false;
  for (const services::TaskSnapshot& row : TasksOf(session, *computer)) known = known || row.name == taskCp;
  if (!known) return Outcome::Fail(exitcode::kUsage, "computer \"" + name + "\" has no task \"" + task + "\"");

  session.TakeMessages();
  const services::TreeCommandResult result = services::RunTreeCommand(
      session.Console(), {text::Utf8ToCp1251(node), text::Utf8ToCp1251(name), taskCp}, command, [] {});
  const std::string said = session.TakeMessages();
  if (result.sent == 0 || result.refused)
    return Outcome::Fail(exitcode::kFailed, "TaskControl " + verb + " \"" + task + "\" on \"" + name + "\": " +
                                                (said.empty() ? "not sent" : said));
  services::TaskSnapshot now;
  for (const services::TaskSnapshot& row : TasksOf(session, *computer))
    if (row.name == taskCp) now = row;
  nlohmann::json done = {{"node", node}, {"computer", name}, {"command", verb}, {"task", services::TaskJson(now)}};
  return Outcome::Done(std::move(done), U(now.name) + ": " + U(now.stateText) + "\n");
}

}  // namespace vtctl
