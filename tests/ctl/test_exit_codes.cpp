// vtctl's exit codes, each with the message that says why, in text and in
// JSON; and the password file's refusal when others may read it.

#include <sys/stat.h>

#include "CtlHarness.h"
#include "support/PrivateFile.h"

namespace ctltest {
namespace {

TEST_F(CtlTest, EachEndHasItsExitCodeAndMessage) {
  testsupport::WritePrivateFile(Path("pw.wrong"), "not-the-password\n");
  const std::string config = Path("ctl.cfg");
  const std::string wrong = Path("pw.wrong");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  } cases[] = {
      {{"--help"}, 0, ""},
      {{}, 2, "subcommand is required"},
      {{"--bogus", "status"}, 2, "--bogus"},
      {{"--config", config, "task", "pause", "NODE", "SRV1", "ROUTER"}, 2, "pause"},
      {{"--config", config, "tasks", "NODE"}, 2, "COMPUTER"},
      {{"--config", config, "status"}, 2, "the logon to \"SRV1\" needs --user"},
      {{"--config", Path("absent.cfg"), "status"}, 3, "configuration file \"" + Path("absent.cfg") + "\" not found"},
      {{"--config", config, "--user", "ADMIN", "--password-file", wrong, "status"}, 5,
       "the logon of \"ADMIN\" was refused by \"SRV1\""},
      {{"--config", config, "--user", "ADMIN", "--password-file", wrong, "tasks", "NODE", "SRV1"}, 5, "refused"},
      {{"--config", config, "--user", "ADMIN", "--password-file", Path("pw.ADMIN"), "tasks", "NOPE", "SRV1"}, 2,
       "no node \"NOPE\""},
      {{"--config", config, "--user", "ADMIN", "--password-file", Path("pw.ADMIN"), "tasks", "NODE", "DEAD"}, 2,
       "node \"NODE\" has no computer \"DEAD\""},
      {{"--config", config, "--user", "ADMIN", "--password-file", Path("pw.ADMIN"), "task", "start", "NODE", "SRV1",
        "NOSUCH"},
       2, "has no task \"NOSUCH\""},
      {{"--config", config, "--user", "ADMIN", "--password-file", Path("pw.ADMIN"), "tasks", "LOST", "DEAD"}, 1,
       "computer \"DEAD\" of node \"LOST\" cannot be reached: 1722 (connection refused)"},
  };
  for (const Case& c : cases) {
    const CtlRun run = Bare(c.args);
    EXPECT_EQ(run.code, c.code) << ::testing::PrintToString(c.args) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.code == 0) continue;
    EXPECT_EQ(run.err.rfind("vtctl: ", 0), 0u) << run.err;

    // The same end with --json: one error object on each stream.
    std::vector<std::string> json = c.args;
    json.insert(json.begin(), "--json");
    const CtlRun asJson = Bare(json);
    EXPECT_EQ(asJson.code, c.code) << asJson.err;
    for (const std::string* stream : {&asJson.out, &asJson.err}) {
      const nlohmann::json doc = nlohmann::json::parse(*stream, nullptr, false);
      ASSERT_FALSE(doc.is_discarded()) << *stream;
      ASSERT_TRUE(HasShape(doc, {{"error", Kind::Object}}));
      EXPECT_TRUE(HasShape(doc["error"], {{"code", Kind::Number}, {"message", Kind::String}}));
      EXPECT_EQ(doc["error"]["code"], c.code);
      EXPECT_NE(doc["error"]["message"].get<std::string>().find(c.message), std::string::npos) << *stream;
    }
    EXPECT_EQ(asJson.err.find("not-the-password"), std::string::npos);
    EXPECT_EQ(asJson.out.find("not-the-password"), std::string::npos);
  }
}

TEST_F(CtlTest, APasswordFileOthersMayReadIsRefusedBeforeAnyCall) {
  ASSERT_EQ(chmod(Path("pw.ADMIN").c_str(), 0644), 0);
  for (bool json : {false, true}) {
    std::vector<std::string> args = {"--config", Path("ctl.cfg"), "--user", "ADMIN", "--password-file", Path("pw.ADMIN"),
                                     "status"};
    if (json) args.insert(args.begin(), "--json");
    const CtlRun run = Bare(args);
    EXPECT_EQ(run.code, 2);
    const std::string said = json ? nlohmann::json::parse(run.err)["error"]["message"].get<std::string>() : run.err;
    EXPECT_NE(said.find("\"" + Path("pw.ADMIN") + "\""), std::string::npos) << said;
    EXPECT_NE(said.find("chmod 600"), std::string::npos) << said;
    EXPECT_EQ(run.err.find("admin\n"), std::string::npos);
    EXPECT_EQ(run.out.find("admin\\n"), std::string::npos);
  }
  EXPECT_EQ(testsupport::Count(Requests(), "Logon "), 0) << Requests();
}

}  // namespace
}  // namespace ctltest
