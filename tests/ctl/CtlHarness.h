#pragma once
// A vtnode-sim process serving the demo node on 127.0.0.2 with its request
// log, a configuration file naming it (node NODE, computer SRV1) and a
// computer on a closed port (node LOST, computer DEAD), and vtctl run as a
// process against them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcesses.h"

namespace ctltest {

struct CtlRun {
  int code = -1;
  std::string out;
  std::string err;

  nlohmann::json Json() const { return nlohmann::json::parse(out); }
};

class CtlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // vtctl with the configuration file and ADMIN's password file before `args`.
  CtlRun Ctl(const std::vector<std::string>& args, const std::string& user = "ADMIN") const;
  // vtctl with only `args`.
  CtlRun Bare(const std::vector<std::string>& args) const;
  // The configuration file, with these lines in [Favorites].
  void WriteConfig(const std::string& favorites);
  std::string Requests() const { return testsupport::ReadAll(Path("requests.log")); }

  std::filesystem::path dir_;
  testsupport::Child sim_;
  int port_ = 0;
  int closedPort_ = 0;
};

}  // namespace ctltest

namespace ctltest {

enum class Kind { String, Bool, Number, Array, Object };
struct Key {
  const char* name;
  Kind kind;
};
// Every key is there with its kind; names the first that is not.
::testing::AssertionResult HasShape(const nlohmann::json& object, const std::vector<Key>& keys);

}  // namespace ctltest
