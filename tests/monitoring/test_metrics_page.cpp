// The metrics page's text and address, without a network: every family has
// its HELP and TYPE, names from the node cannot break the format, and the
// listen address defaults to the loopback.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ListenAddress.h"
#include "MetricsText.h"
#include "core/poll/CStatePoller.h"
#include "support/PromtoolCheck.h"

namespace {

app::ConsoleSnapshot AwkwardNode() {
  app::ConsoleSnapshot s;
  app::ComputerSnapshot c;
  c.index = 3;
  c.node = "NODE \"main\"";
  c.name = "SRV\\1";
  c.logon = app::LogonSnapshot::Accepted;
  c.polled = c.online = true;
  app::DiskSnapshot d;
  d.name = "C:";
  d.freeBytes = 5000000000;
  d.dangerMb = 2048;
  d.criticalMb = 512;
  c.disks.push_back(d);
  app::DiskSnapshot gone;
  gone.name = "E:";
  gone.unavailable = true;
  c.disks.push_back(gone);
  c.folders.push_back({"Ошибки\nмаршрутизации", 4, true});
  c.tasks.push_back({"ROUTER", 1});
  c.tasks.push_back({"ZMODEM", -1});
  s.computers.push_back(c);
  app::ComputerSnapshot unused;
  unused.name = "SPARE";
  unused.logon = app::LogonSnapshot::NotUsed;
  s.computers.push_back(unused);
  s.groups.push_back({"Филиалы", true});
  return s;
}

TEST(MetricsPage, SamplesCarryTheirLabelsEscaped) {
  app::PollCounters counters;
  counters.ComputerPolled(3, core::PollOutcome::Failed, std::chrono::milliseconds(1500));
  counters.ComputerPolled(3, core::PollOutcome::Done, std::chrono::milliseconds(250));
  counters.ComputerPolled(3, core::PollOutcome::Skipped, std::chrono::milliseconds(9000));
  counters.PollFinished({});
  core::PollAllResult refused;  // refused by the gate: no poll
  refused.skipped = true;
  counters.PollFinished(refused);
  const std::string text = app::RenderMetrics(AwkwardNode(), counters);
  const char* expected[] = {
      "vtconsole_computer_up{node=\"NODE \\\"main\\\"\",computer=\"SRV\\\\1\"} 1\n",
      "vtconsole_poll_duration_seconds{node=\"NODE \\\"main\\\"\",computer=\"SRV\\\\1\"} 0.25\n",
      "vtconsole_poll_failures_total{node=\"NODE \\\"main\\\"\",computer=\"SRV\\\\1\"} 1\n",
      "vtconsole_polls_total 1\n",
      "vtconsole_disk_free_bytes{node=\"NODE \\\"main\\\"\",computer=\"SRV\\\\1\",disk=\"C:\"} 5000000000\n",
      "vtconsole_disk_danger_bytes{node=\"NODE \\\"main\\\"\",computer=\"SRV\\\\1\",disk=\"C:\"} 2147483648\n",
      "vtconsole_disk_critical_bytes{node=\"NODE \\\"main\\\"\",computer=\"SRV\\\\1\",disk=\"C:\"} 536870912\n",
      "vtconsole_disk_available{node=\"NODE \\\"main\\\"\",computer=\"SRV\\\\1\",disk=\"E:\"} 0\n",
      "vtconsole_folder_files{node=\"NODE \\\"main\\\"\",computer=\"SRV\\\\1\",folder=\"Ошибки\\nмаршрутизации\"} 4\n",
      "vtconsole_task_running{node=\"NODE \\\"main\\\"\",computer=\"SRV\\\\1\",task=\"ZMODEM\"} 0\n",
      "vtconsole_favorite_alarm{group=\"Филиалы\"} 1\n",
  };
  for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  // A disk the server cannot read has no free space to show, and a computer
  // worked without a connection is not watched.
  EXPECT_EQ(text.find("vtconsole_disk_free_bytes{node=\"NODE \\\"main\\\"\",computer=\"SRV\\\\1\",disk=\"E:\""),
            std::string::npos);
  EXPECT_EQ(text.find("SPARE"), std::string::npos);
  EXPECT_EQ(text.find("\nvtconsole_replication_in_sync{"), std::string::npos) << "none configured";
  // Every family is announced once, before its samples.
  for (const char* family : {"vtconsole_computer_up", "vtconsole_polls_total", "vtconsole_favorite_alarm"}) {
    const std::string help = std::string("# HELP ") + family + " ";
    EXPECT_EQ(text.find(help), text.rfind(help));
    EXPECT_LT(text.find(help), text.find(std::string("\n") + family));
  }
  testsupport::ExpectPromtoolAccepts(text);
}

TEST(MetricsPage, ListenAddresses) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } cases[] = {
      {"9100", true, "127.0.0.1", 9100},       {"0", true, "127.0.0.1", 0},
      {"0.0.0.0:9100", true, "0.0.0.0", 9100}, {"[::1]:9100", true, "::1", 9100},
      {"localhost:1", true, "localhost", 1},   {"::1:9100", false, "", 0},
      {":9100", false, "", 0},                 {"host:", false, "", 0},
      {"host:65536", false, "", 0},            {"host:-1", false, "", 0},
      {"host:91x", false, "", 0},              {"", false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto address = app::ParseListenAddress(c.text);
    ASSERT_EQ(address.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
  }
}

}  // namespace
