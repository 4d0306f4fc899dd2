#include "CheckOptions.h"

namespace app {

const std::vector<OptionRow>& CheckOptionRows() {
  static const std::vector<OptionRow> rows = {
      {"check", nullptr, "monitoring plugin: one logon and poll, one status line, exit 0 OK, 1 WARNING, "
       "2 CRITICAL, 3 UNKNOWN",
       [](Options& o, const std::string&) { o.check = true; }},
      {"computer", "NAME", "with --check: check only this computer of [Remote interfaces]",
       [](Options& o, const std::string& v) { o.computer = v; }},
  };
  return rows;
}

std::string CheckCheckOptions(const Options& o) {
  if (o.computer && !o.check) return "--computer is used with --check";
  if (!o.check) return {};
  if (o.headless || o.demo || o.screenshots || o.createConfig || o.noConnection || o.polls || o.quitOnConflict ||
      o.soundPlayer || o.pollPeriodMs || o.metricsListen || o.logFormat)
    return "--check runs one logon and poll by itself; it takes no --headless, --demo, --screenshots, "
           "--create-config, --no-connection, --polls, --quit-on-conflict, --sound-player, --poll-period-ms, --metrics-listen or --log-format";
  return {};
}

std::string CheckUsageText() {
  return "\n"
         "Monitoring check (--check): logs on to every computer (or the one --computer\n"
         "names), polls it once, logs off, and prints one line\n"
         "  VTCONSOLE OK|WARNING|CRITICAL|UNKNOWN - findings | performance data\n"
         "with the exit code 0, 1, 2 or 3. CRITICAL: a computer cannot be reached or\n"
         "refuses the logon, a disk is below its critical limit or not available.\n"
         "WARNING: a disk below its danger limit, a folder holding files, replication\n"
         "not in sync, a task stopped unplanned, a favourite group with an alarm.\n"
         "UNKNOWN: a wrong command line or configuration, or no answer in time. The\n"
         "whole check ends within 15 s.\n";
}

}  // namespace app
