#include "CtlHarness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "support/PrivateFile.h"

namespace ctltest {

namespace {

// A port of 127.0.0.2 that nobody listens on.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  inet_pton(AF_INET, "127.0.0.2", &a.sin_addr);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

}  // namespace

void CtlTest::SetUp() {
  dir_ = testsupport::FreshTestDir("vt_ctl_");
  port_ = testsupport::StartNodeSimulator(VTNODE_SIM_PATH, {"--request-log", Path("requests.log")}, dir_, sim_);
  ASSERT_GT(port_, 0) << testsupport::ReadAll(sim_.err);
  closedPort_ = ClosedPort();
  WriteConfig("");
  testsupport::WritePrivateFile(Path("pw.ADMIN"), "admin\n");
  testsupport::WritePrivateFile(Path("pw.OPERATOR"), "operator\n");
}

void CtlTest::WriteConfig(const std::string& favorites) {
  std::ofstream(Path("ctl.cfg"), std::ios::binary)
      << "[COMMON]\r\nPERIOD_VERIFY=3600\r\n[Remote interfaces]\r\nSRV1=127.0.0.2:" << port_
      << "\r\nDEAD=127.0.0.2:" << closedPort_ << "\r\n[Hosts]\r\nNODE=SRV1\r\nLOST=DEAD\r\n[Links]\r\n[Favorites]\r\n"
      << favorites;
}

void CtlTest::TearDown() {
  sim_.Stop();
  std::filesystem::remove_all(dir_);
}

CtlRun CtlTest::Bare(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {VTCTL_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  testsupport::Child child = testsupport::Child::Start(argv, dir_, "vtctl");
  CtlRun run;
  run.code = child.Wait();
  run.out = testsupport::ReadAll(child.out);
  run.err = testsupport::ReadAll(child.err);
  return run;
}

CtlRun CtlTest::Ctl(const std::vector<std::string>& args, const std::string& user) const {
  std::vector<std::string> argv = {"--config", Path("ctl.cfg"), "--user", user, "--password-file", Path("pw." + user),
                                   "--connect-timeout-ms", "2000"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Bare(argv);
}

}  // namespace ctltest

namespace ctltest {

::testing::AssertionResult HasShape(const nlohmann::json& object, const std::vector<Key>& keys) {
  if (!object.is_object()) return ::testing::AssertionFailure() << "not an object: " << object.dump();
  for (const Key& key : keys) {
    if (!object.contains(key.name)) return ::testing::AssertionFailure() << "no \"" << key.name << "\" in " << object.dump();
    const nlohmann::json& value = object.at(key.name);
    const bool fits = key.kind == Kind::String   ? value.is_string()
                      : key.kind == Kind::Bool   ? value.is_boolean()
                      : key.kind == Kind::Number ? value.is_number()
                      : key.kind == Kind::Array  ? value.is_array()
                                                 : value.is_object();
    if (!fits) return ::testing::AssertionFailure() << "\"" << key.name << "\" has the wrong kind: " << value.dump();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace ctltest
