#pragma once
// What the monitor's process tests start it on: a vtnode-sim process on a
// loopback port of 127.0.0.2 (with its control socket and request log), a
// private password file "pw" for ADMIN, and a configuration "mon.cfg" naming
// the node's computer SRV1 and a computer nobody listens for, DEAD, under
// NODE; all in a fresh folder that goes with the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ChildProcesses.h"
#include "support/LoopbackSockets.h"
#include "support/PrivateFile.h"

namespace monitoringtest {

class MonitoredNode : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::FreshTestDir("vt_monitored_");
    port_ = testsupport::StartNodeSimulator(
        VTNODE_SIM_PATH, {"--request-log", Path("requests.log"), "--control", Path("ctl")}, dir_, sim_);
    ASSERT_GT(port_, 0);
    testsupport::WritePrivateFile(Path("pw"), "admin\n");
    const testsupport::LoopbackListener closed = testsupport::ListenOnLoopback("127.0.0.2", 1);
    close(closed.fd);
    deadPort_ = closed.port;
    WriteConfig("DEAD=127.0.0.2:" + std::to_string(deadPort_) + "\r\n", "NODE=SRV1,DEAD\r\n");
  }
  void TearDown() override {
    sim_.Stop();
    std::filesystem::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A command to the simulator's control socket.
  void Send(const std::vector<std::string>& words) {
    std::vector<std::string> argv = {VTNODE_SIM_PATH, "--send", Path("ctl")};
    argv.insert(argv.end(), words.begin(), words.end());
    testsupport::Child send = testsupport::Child::Start(argv, dir_, "send");
    ASSERT_EQ(send.Wait(), 0) << testsupport::ReadAll(send.err);
  }
  // mon.cfg with SRV1 and the `computers` lines after it, and the [Hosts] lines.
  void WriteConfig(const std::string& computers, const std::string& hosts) {
    std::ofstream(Path("mon.cfg"), std::ios::binary)
        << "[COMMON]\r\nPERIOD_VERIFY=5\r\n[Remote interfaces]\r\nSRV1=127.0.0.2:" << port_ << "\r\n"
        << computers << "[Hosts]\r\n"
        << hosts;
  }

  std::filesystem::path dir_;
  testsupport::Child sim_;
  int port_ = 0;
  int deadPort_ = 0;
};

}  // namespace monitoringtest
