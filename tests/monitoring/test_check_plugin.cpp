// vtconsole --check run as a monitoring system runs it, against a vtnode-sim
// process over TCP: the exit code, one status line and its performance data,
// and the time it takes.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MonitoredNode.h"
#include "support/ChildProcesses.h"
#include "support/LoopbackSockets.h"
#include "support/PluginOutput.h"
#include "support/PrivateFile.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Child;
using testsupport::ReadAll;

struct CheckRun {
  int code = -1;
  testsupport::PluginLine line;
  std::string out, err;
  std::chrono::milliseconds took{0};
};

class CheckPlugin : public monitoringtest::MonitoredNode {
 protected:
  void SetUp() override {
    MonitoredNode::SetUp();
    // The demo node as found: disk D: below its danger limit, three files in
    // a scanned folder. Made healthy here; each test breaks what it needs.
    Send({"disk", "D:", "50000000000"});
    Send({"folder", "1", "0"});
    WriteConfig("", "NODE=SRV1\r\n");
  }
  CheckRun Check(const std::vector<std::string>& extra, bool standard = true) {
    std::vector<std::string> argv = {VTCONSOLE_PATH, "--check"};
    if (standard) argv.insert(argv.end(), {"--config", Path("mon.cfg"), "--user", "ADMIN", "--password-file", Path("pw")});
    argv.insert(argv.end(), extra.begin(), extra.end());
    const auto begin = std::chrono::steady_clock::now();
    Child child = Child::Start(argv, dir_, "check");
    CheckRun run;
    run.code = child.Wait();
    run.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    run.out = ReadAll(child.out);
    run.err = ReadAll(child.err);
    run.line = testsupport::ParsePluginOutput(run.out);
    EXPECT_EQ(run.line.error, "") << run.err;
    EXPECT_EQ(run.out.find("admin"), std::string::npos) << "the password shows";
    EXPECT_EQ(run.err.find("admin"), std::string::npos) << "the password shows";
    return run;
  }
  std::string ClosedPort() const {
    const testsupport::LoopbackListener l = testsupport::ListenOnLoopback("127.0.0.2", 1);
    close(l.fd);
    return std::to_string(l.port);
  }
};

TEST_F(CheckPlugin, AHealthyNodeIsOkWithEveryValueInThePerformanceData) {
  const std::string before = ReadAll(Path("mon.cfg"));
  const CheckRun run = Check({});
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_EQ(run.line.state, "OK");
  EXPECT_EQ(run.line.text, "1 computer, 2 disks, 3 folders, 5 tasks, 0 groups fine");
  ASSERT_EQ(run.line.perf.size(), 11u) << run.out;
  const auto* disk = run.line.Find("SRV1 disk C:");
  ASSERT_NE(disk, nullptr) << run.out;
  EXPECT_EQ(disk->value + disk->uom + ";" + disk->warn + ";" + disk->crit + ";" + disk->min + ";" + disk->max,
            "12287MB;2048:;512:;0;40960");
  EXPECT_EQ(run.line.Find("SRV1 folder Нераспознанные сообщения")->value, "0");
  EXPECT_EQ(run.line.Find("SRV1 replication in sync")->value, "1");
  EXPECT_EQ(run.line.Find("SRV1 task ROUTER")->value, "1");
  EXPECT_EQ(run.line.Find("SRV1 task ZMODEM")->value, "0") << "stopped in the demo node";
  // One logon, one logoff; the configuration file is left as it was.
  const std::string requests = ReadAll(Path("requests.log"));
  EXPECT_EQ(testsupport::Count(requests, "Logon Identity"), 1) << requests;
  EXPECT_EQ(testsupport::Count(requests, "GetStateFlag "), 1) << requests;
  EXPECT_EQ(testsupport::Count(requests, "\nLogoff "), 1) << requests;
  EXPECT_EQ(ReadAll(Path("mon.cfg")), before);
  EXPECT_FALSE(fs::exists(Path("mon.cfg.BAK")));
}

TEST_F(CheckPlugin, FindingsOfTheNodeGiveWarningOrCritical) {
  struct Case {
    std::vector<std::string> command;
    int code;
    const char* text;
  } cases[] = {
      // 500 MB free: below the danger limit of D: (1024 MB), above its critical one (256 MB).
      {{"disk", "D:", "524288000"}, 1, "disk \"D:\" of SRV1: 499 MB free, danger limit 1024 MB"},
      {{"folder", "0", "7"}, 1, "folder \"Ошибки маршрутизации\" of SRV1 holds 7 files"},
      {{"replication", "0", "0"}, 1, "replication of SRV1 is not in sync"},
      {{"taskstate", "ROUTER", "-1"}, 1, "task \"ROUTER\" of SRV1 has stopped"},
      {{"disk", "D:", "104857600"}, 2, "disk \"D:\" of SRV1: 99 MB free, critical limit 256 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Send({"clear"});
    Send({"disk", "D:", "50000000000"});
    Send({"folder", "0", "0"});
    Send({"replication", "1", "0"});
    Send({"taskstate", "ROUTER", "1"});
    Send(c.command);
    const CheckRun run = Check({});
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_EQ(run.line.state, c.code == 1 ? "WARNING" : "CRITICAL");
    EXPECT_EQ(run.line.text, c.text);
  }
}

TEST_F(CheckPlugin, AComputerThatCannotBeReachedIsCriticalWithinTheConnectTimeout) {
  const testsupport::BlackHole hole;
  ASSERT_TRUE(hole.Ok());
  Send({"disk", "D:", "524288000"});
  WriteConfig("DEAD=127.0.0.2:" + ClosedPort() + "\r\nHOLE=127.0.0.3:" + std::to_string(hole.Port()) + "\r\n",
              "NODE=SRV1,DEAD,HOLE\r\n");
  const CheckRun run = Check({"--connect-timeout-ms", "1000"});
  EXPECT_EQ(run.code, 2) << run.out;
  // The computers off the network first, then what SRV1 reported.
  EXPECT_EQ(run.line.text,
            "DEAD cannot be reached: 1722 (connection refused); HOLE cannot be reached: 1722 (no answer); "
            "disk \"D:\" of SRV1: 499 MB free, danger limit 1024 MB");
  EXPECT_NE(run.line.Find("SRV1 disk D:"), nullptr);
  // One connect timeout for both (they are dialled at once), not one each per poll.
  EXPECT_LT(run.took, std::chrono::milliseconds(4000));

  // The one computer asked about: the others are not dialled for a logon.
  const CheckRun one = Check({"--computer", "SRV1", "--connect-timeout-ms", "1000"});
  EXPECT_EQ(one.code, 1) << one.out;
  const CheckRun dead = Check({"--computer", "DEAD", "--connect-timeout-ms", "1000"});
  EXPECT_EQ(dead.code, 2) << dead.out;
  EXPECT_EQ(dead.line.text, "DEAD cannot be reached: 1722 (connection refused)");
  EXPECT_TRUE(dead.line.perf.empty());

  // A computer that will not let the check in is as good as off the network.
  testsupport::WritePrivateFile(Path("pw"), "SRV1=wrong\n");
  const CheckRun refused = Check({"--computer", "SRV1"});
  EXPECT_EQ(refused.code, 2) << refused.out;
  EXPECT_EQ(refused.line.text, "SRV1 refused the logon");
}

TEST_F(CheckPlugin, ANodeThatNeverAnswersEndsTheCheckWithinItsLimit) {
  Send({"hang", "always"});
  const CheckRun run = Check({});
  EXPECT_EQ(run.code, 2) << run.out;
  EXPECT_EQ(run.line.text.rfind("SRV1 ", 0), 0u) << run.out;
  EXPECT_LT(run.took, std::chrono::milliseconds(15000));
}

TEST_F(CheckPlugin, WhatKeepsTheCheckFromRunningIsUnknown) {
  std::ofstream(Path("no-computers.cfg"), std::ios::binary) << "[COMMON]\r\nPERIOD_VERIFY=5\r\n";
  struct Case {
    std::vector<std::string> args;
    const char* text;
  } cases[] = {
      {{"--config", Path("absent.cfg"), "--user", "ADMIN"}, "configuration file \"" },
      {{"--config", Path("mon.cfg"), "--password-file", Path("pw")}, "--check needs --user"},
      {{"--config", Path("mon.cfg"), "--user", "ADMIN", "--password-file", Path("nothing")},
       "cannot read the password file"},
      {{"--config", Path("mon.cfg"), "--user", "ADMIN", "--connect-timeout-ms", "soon"}, "--connect-timeout-ms wants"},
      {{"--config", Path("mon.cfg"), "--user", "ADMIN", "--polls", "1"}, "--check runs one logon and poll by itself"},
      {{"--config", Path("mon.cfg"), "--user", "ADMIN", "--bogus"}, "unknown option '--bogus'"},
      {{"--config", Path("mon.cfg"), "--user", "ADMIN", "--password-file", Path("pw"), "--computer", "SRV9"},
       "no computer \"SRV9\" in the configuration"},
      {{"--config", Path("no-computers.cfg"), "--user", "ADMIN", "--password-file", Path("pw")},
       "no computer to check in the configuration"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CheckRun run = Check(c.args, false);
    EXPECT_EQ(run.code, 3) << run.out << run.err;
    EXPECT_EQ(run.line.state, "UNKNOWN");
    EXPECT_EQ(run.line.text.rfind(c.text, 0), 0u) << run.line.text;
  }
}

}  // namespace
