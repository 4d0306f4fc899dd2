// The check over a node with favourite groups: a group whose entry is over
// its threshold is a WARNING with its flag in the performance data, and no
// alert program is started by a check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ChildProcesses.h"
#include "support/PluginOutput.h"
#include "support/PrivateFile.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Child;
using testsupport::ReadAll;

// RELAY has 80 normal priority files waiting, QUIET none.
const char* const kNode =
    "[USER ADMIN]\nPASSWORD=admin\nLEVEL=2\n\n"
    "[TASK MQUEUE]\nSTATE=1\n\n[TASK ROUTER]\nSTATE=1\n\n"
    "[CFG COMMON]\n#HOST_NAME=NODE1\n#ADDRESS_HOST=C:RU/ADMD:VELTRANE\n#HOST_UID=U-1\n\n"
    "[DIR RELAY]\nKIND=DIRECTION\nPRIORITY=1\nCOUNTS=0,0,0,80,0\n\n"
    "[DIR QUIET]\nKIND=DIRECTION\nPRIORITY=2\n";

TEST(CheckFavourites, AGroupOverItsThresholdIsAWarning) {
  const fs::path dir = testsupport::FreshTestDir("vt_check_favourites_");
  const auto path = [&](const std::string& name) { return (dir / name).string(); };
  std::ofstream(path("node.cfg"), std::ios::binary) << kNode;
  Child sim;
  const int port = testsupport::StartNodeSimulator(VTNODE_SIM_PATH, {"--fixture", path("node.cfg")}, dir, sim);
  ASSERT_GT(port, 0);
  testsupport::WritePrivateFile(path("pw"), "admin\n");
  std::ofstream(path("alert.sh")) << "#!/bin/sh\ntouch " << path("alerted") << "\n";
  fs::permissions(path("alert.sh"), fs::perms::owner_all);
  // Over 75 normal files is an alarm in both groups' thresholds.
  const std::string group = ",\"\",60,120,100,75,50,75,50,75,50,75,50,75,50,\"\",\"";
  std::ofstream(path("mon.cfg"), std::ios::binary)
      << "[COMMON]\r\nPERIOD_VERIFY=5\r\n[Remote interfaces]\r\nSRV1=127.0.0.2:" << port
      << "\r\n[Hosts]\r\nNODE=SRV1\r\n[Favorites]\r\n"
      << "GROUP=\"Links\"" << group << path("alert.sh") << "\",0,3600,3600,3600,3600,3600\r\n"
      << "FAVORIT=\"Links\",\"NODE\",\"RELAY\"\r\n"
      << "GROUP=\"Calm group\"" << group << "\",0,3600,3600,3600,3600,3600\r\n"
      << "FAVORIT=\"Calm group\",\"NODE\",\"QUIET\"\r\n";

  Child check = Child::Start({VTCONSOLE_PATH, "--check", "--config", path("mon.cfg"), "--user", "ADMIN",
                              "--password-file", path("pw")},
                             dir, "check");
  EXPECT_EQ(check.Wait(), 1) << ReadAll(check.out) << ReadAll(check.err);
  const testsupport::PluginLine line = testsupport::ParsePluginOutput(ReadAll(check.out));
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.text, "favourite group \"Links\" has an alarm");
  ASSERT_NE(line.Find("group Links alarm"), nullptr);
  EXPECT_EQ(line.Find("group Links alarm")->value, "1");
  ASSERT_NE(line.Find("group Calm group alarm"), nullptr) << ReadAll(check.out);
  EXPECT_EQ(line.Find("group Calm group alarm")->value, "0");
  EXPECT_FALSE(fs::exists(path("alerted"))) << "a check starts no alert program";

  sim.Stop();
  fs::remove_all(dir);
}

}  // namespace
