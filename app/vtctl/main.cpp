// vtctl: logs on to the nodes of a configuration file, does one thing, logs
// off. Text for people, or one JSON document with --json.

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <CLI/CLI.hpp>

#include "CtlOutput.h"
#include "CtlSession.h"
#include "DirectionCommands.h"
#include "ExitCodes.h"
#include "FavoriteCommands.h"
#include "RouteCommands.h"
#include "StatusCommand.h"
#include "TaskCommands.h"

namespace {

using vtctl::CtlSession;
using vtctl::Outcome;

// Runs `command` inside a session: logged on before, logged off after.
int InSession(const vtctl::GlobalOptions& options, const std::function<Outcome(CtlSession&)>& command) {
  CtlSession session(options);
  if (std::optional<Outcome> failed = session.Open()) return vtctl::Print(*failed, options.json);
  Outcome outcome = command(session);
  if (std::optional<Outcome> failed = session.Close(); failed && outcome.code == 0) outcome = *failed;
  return vtctl::Print(outcome, options.json);
}

bool AskedForJson(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--json") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Logs on to the nodes of a console configuration file, does one thing, logs off.", "vtctl"};
  app.set_version_flag("--version", std::string("vtctl ") + VT_VERSION_TEXT);
  app.footer(
      "Exit codes: 0 done, 1 failed on the node (the message names the call and why), 2 usage,\n"
      "3 no such configuration file, 5 logon refused.\n"
      "A password file must not be readable by group or others (chmod 600 FILE).");
  app.require_subcommand(1);
  app.fallthrough();

  vtctl::GlobalOptions options;
  app.add_option("--config", options.config, "Configuration file (default: __RemoteHost.Cfg in the current folder)");
  app.add_option("--user", options.user, "User name for every computer");
  app.add_option("--password-file", options.passwordFile,
                 "Passwords: a line PASSWORD for every computer, COMPUTER=PASSWORD for one");
  app.add_flag("--json", options.json, "One JSON document on standard output");
  app.add_option("--connect-timeout-ms", options.connectTimeoutMs, "How long to wait for a computer to answer a dial")
      ->check(CLI::Range(100L, 600000L));

  std::function<Outcome(CtlSession&)> command;

  CLI::App* status = app.add_subcommand("status", "Every computer: reachable, rights, tasks, disks, folders, replication");
  status->callback([&] { command = [](CtlSession& s) { return vtctl::RunStatus(s); }; });

  std::string node, computer, task, verb;
  CLI::App* tasks = app.add_subcommand("tasks", "The tasks of a computer and their states");
  tasks->add_option("NODE", node)->required();
  tasks->add_option("COMPUTER", computer)->required();
  tasks->callback([&] { command = [&](CtlSession& s) { return vtctl::RunTasks(s, node, computer); }; });

  CLI::App* taskCommand = app.add_subcommand("task", "Start, stop or restart a task (administrator rights)");
  taskCommand->add_option("COMMAND", verb)->required()->check(CLI::IsMember({"start", "stop", "restart"}));
  taskCommand->add_option("NODE", node)->required();
  taskCommand->add_option("COMPUTER", computer)->required();
  taskCommand->add_option("TASK", task)->required();
  taskCommand->callback(
      [&] { command = [&](CtlSession& s) { return vtctl::RunTaskCommand(s, verb, node, computer, task); }; });

  bool full = false, dryRun = false;
  std::string name, file;
  CLI::App* directions = app.add_subcommand("directions", "A node's directions and abonents");
  directions->require_subcommand(1);
  CLI::App* list = directions->add_subcommand("list", "Names and kinds; --full every entry with all its attributes");
  list->add_option("NODE", node)->required();
  list->add_flag("--full", full, "Every entry with its attributes, agents and schedule rows");
  list->callback([&] { command = [&](CtlSession& s) { return vtctl::RunDirectionsList(s, node, full); }; });
  CLI::App* show = directions->add_subcommand("show", "One entry in full, in the form apply takes");
  show->add_option("NODE", node)->required();
  show->add_option("NAME", name)->required();
  show->callback([&] { command = [&](CtlSession& s) { return vtctl::RunDirectionsShow(s, node, name); }; });
  CLI::App* apply = directions->add_subcommand("apply", "Writes an entry (the JSON form show writes) to the node");
  apply->add_option("NODE", node)->required();
  apply->add_option("FILE", file, "The entry as 'directions show --json' writes it")->required();
  apply->add_flag("--dry-run", dryRun, "Print the calls the apply would make; send none of them");
  apply->callback([&] { command = [&](CtlSession& s) { return vtctl::RunDirectionsApply(s, node, file, dryRun); }; });

  std::string levelText, key;
  std::vector<std::string> targets;
  std::optional<int> level;
  const auto levelOf = [&]() -> std::optional<int> { return vtctl::ParseLevel(levelText); };
  const auto levelCheck = CLI::Validator(
      [](std::string& given) {
        return vtctl::ParseLevel(given) ? std::string() : "LEVEL is 0..5 or C, ADMD, PRMD, ORG, OU, PN";
      },
      "LEVEL");
  CLI::App* routes = app.add_subcommand("routes", "A node's routing tables");
  routes->require_subcommand(1);
  CLI::App* routesList = routes->add_subcommand("list", "Every level's entries, or one level's");
  routesList->add_option("NODE", node)->required();
  routesList->add_option("--level", levelText, "0..5 or C, ADMD, PRMD, ORG, OU, PN")->check(levelCheck);
  routesList->callback([&] {
    level = levelText.empty() ? std::nullopt : levelOf();
    command = [&](CtlSession& s) { return vtctl::RunRoutesList(s, node, level); };
  });
  CLI::App* routesSet = routes->add_subcommand("set", "Routes KEY of LEVEL to the TARGETs (added or redirected)");
  routesSet->add_option("NODE", node)->required();
  routesSet->add_option("LEVEL", levelText)->required()->check(levelCheck);
  routesSet->add_option("KEY", key, "The address part; * for any address")->required();
  routesSet->add_option("TARGET", targets, "Mailbox names")->required();
  routesSet->callback([&] {
    command = [&](CtlSession& s) { return vtctl::RunRoutesSet(s, node, *levelOf(), key, targets); };
  });
  CLI::App* routesDelete = routes->add_subcommand("delete", "Deletes KEY of LEVEL");
  routesDelete->add_option("NODE", node)->required();
  routesDelete->add_option("LEVEL", levelText)->required()->check(levelCheck);
  routesDelete->add_option("KEY", key)->required();
  routesDelete->callback([&] {
    command = [&](CtlSession& s) { return vtctl::RunRoutesDelete(s, node, *levelOf(), key); };
  });

  std::optional<std::string> group;
  CLI::App* favorites = app.add_subcommand("favorites", "The favourite groups of the configuration file");
  favorites->require_subcommand(1);
  favorites->add_subcommand("list", "Groups and their members")->callback([&] {
    command = [](CtlSession& s) { return vtctl::RunFavoritesList(s); };
  });
  CLI::App* scan = favorites->add_subcommand("scan", "Scans the groups once: members and their alarms");
  scan->add_option("GROUP", group, "Report only this group");
  scan->callback([&] { command = [&](CtlSession& s) { return vtctl::RunFavoritesScan(s, group); }; });

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return vtctl::exitcode::kOk;
  } catch (const CLI::CallForAllHelp&) {
    std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), stdout);
    return vtctl::exitcode::kOk;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return vtctl::exitcode::kOk;
  } catch (const CLI::ParseError& e) {
    return vtctl::Print(Outcome::Fail(vtctl::exitcode::kUsage, std::string(e.what()) + "; try 'vtctl --help'"),
                        AskedForJson(argc, argv));
  }
  return InSession(options, command);
}
