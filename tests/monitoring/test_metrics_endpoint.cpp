// /metrics of a running headless monitor that polls a vtnode-sim process:
// fetched over TCP while the node changes, checked by promtool; other paths
// and a port in use.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "MonitoredNode.h"
#include "support/ChildProcesses.h"
#include "support/LoopbackSockets.h"
#include "support/PromtoolCheck.h"
#include "support/PrivateFile.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Child;
using testsupport::ReadAll;

class MetricsEndpoint : public monitoringtest::MonitoredNode {
 protected:
  void TearDown() override {
    console_.Stop();
    MonitoredNode::TearDown();
  }

  // Starts the monitor and returns the port its metrics page is on.
  int StartMonitor(const std::string& listen) {
    console_ = Child::Start({VTCONSOLE_PATH, "--headless", "--config", Path("mon.cfg"), "--user", "ADMIN",
                             "--password-file", Path("pw"), "--poll-period-ms", "100", "--metrics-listen", listen},
                            dir_, "console");
    if (!testsupport::WaitForText(console_.err, "/metrics\n")) return -1;
    std::smatch m;
    const std::string err = ReadAll(console_.err);
    static const std::regex at("metrics at http://127\\.0\\.0\\.1:([0-9]+)/metrics");
    if (!std::regex_search(err, m, at)) return -1;
    return std::stoi(m[1]);
  }
  // The value of one sample line, "" when the page has no such sample.
  static std::string Sample(const std::string& page, const std::string& series) {
    const size_t at = page.find("\n" + series + " ");
    if (at == std::string::npos) return {};
    const size_t begin = at + series.size() + 2;
    return page.substr(begin, page.find('\n', begin) - begin);
  }
  // Fetches the page until `series` has `value` (bounded).
  std::string WaitForSample(httplib::Client& client, const std::string& series, const std::string& value) {
    const auto limit = std::chrono::steady_clock::now() + testsupport::kChildWaitLimit;
    std::string page;
    while (std::chrono::steady_clock::now() < limit) {
      auto response = client.Get("/metrics");
      if (response && response->status == 200) {
        page = response->body;
        if (Sample(page, series) == value) return page;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << series << " never became " << value << "\n" << page;
    return page;
  }

  Child console_;
};

TEST_F(MetricsEndpoint, APollingMonitorServesWhatItFinds) {
  const int port = StartMonitor("0");
  ASSERT_GT(port, 0) << ReadAll(console_.err);
  httplib::Client client("127.0.0.1", port);
  const std::string srv1 = "{node=\"NODE\",computer=\"SRV1\"";
  std::string page = WaitForSample(client, "vtconsole_computer_up" + srv1 + "}", "1");
  EXPECT_EQ(Sample(page, "vtconsole_computer_up{node=\"NODE\",computer=\"DEAD\"}"), "0");
  EXPECT_EQ(Sample(page, "vtconsole_disk_danger_bytes" + srv1 + ",disk=\"D:\"}"), std::to_string(1024ull << 20));
  EXPECT_EQ(Sample(page, "vtconsole_folder_files" + srv1 + ",folder=\"Нераспознанные сообщения\"}"), "3");
  EXPECT_EQ(Sample(page, "vtconsole_task_running" + srv1 + ",task=\"ZMODEM\"}"), "0");
  EXPECT_EQ(Sample(page, "vtconsole_replication_in_sync" + srv1 + "}"), "1");
  EXPECT_NE(Sample(page, "vtconsole_poll_duration_seconds" + srv1 + "}"), "");

  // What the node changes shows after the next poll; the counters grow.
  Send({"disk", "D:", "123456789"});
  Send({"taskstate", "ZMODEM", "1"});
  page = WaitForSample(client, "vtconsole_disk_free_bytes" + srv1 + ",disk=\"D:\"}", "123456789");
  EXPECT_EQ(Sample(page, "vtconsole_task_running" + srv1 + ",task=\"ZMODEM\"}"), "1");
  const long polls = std::stol(Sample(page, "vtconsole_polls_total"));
  const long failures = std::stol(Sample(page, "vtconsole_poll_failures_total{node=\"NODE\",computer=\"DEAD\"}"));
  EXPECT_GE(failures, 2);
  EXPECT_LE(failures, polls);
  EXPECT_EQ(Sample(page, "vtconsole_poll_failures_total" + srv1 + "}"), "0");
  page = WaitForSample(client, "vtconsole_polls_total", std::to_string(polls + 2));

  // Only GET /metrics is there.
  for (const char* path : {"/", "/metrics/", "/other", "/metrics?x"}) {
    auto response = client.Get(path);
    ASSERT_TRUE(response) << path;
    EXPECT_EQ(response->status, path == std::string("/metrics?x") ? 200 : 404) << path;
  }
  auto post = client.Post("/metrics", "x", "text/plain");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 404);
  auto get = client.Get("/metrics");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->get_header_value("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
  testsupport::ExpectPromtoolAccepts(get->body);
}

TEST_F(MetricsEndpoint, APortThatCannotBeUsedEndsTheStartAtOnce) {
  const testsupport::LoopbackListener taken = testsupport::ListenOnLoopback("127.0.0.1", 1);
  ASSERT_GE(taken.fd, 0);
  Child console = Child::Start({VTCONSOLE_PATH, "--headless", "--config", Path("mon.cfg"), "--user", "ADMIN",
                                "--password-file", Path("pw"), "--metrics-listen", std::to_string(taken.port)},
                               dir_, "busy");
  EXPECT_EQ(console.Wait(), 1);
  EXPECT_NE(ReadAll(console.err).find("cannot listen for the metrics on \"" + std::to_string(taken.port) + "\""),
            std::string::npos)
      << ReadAll(console.err);
  EXPECT_EQ(ReadAll(console.out), "") << "no start-up without its metrics";
  close(taken.fd);

  Child bad = Child::Start({VTCONSOLE_PATH, "--headless", "--config", Path("mon.cfg"), "--metrics-listen", "::1:80"},
                           dir_, "bad");
  EXPECT_EQ(bad.Wait(), 2);
  EXPECT_NE(ReadAll(bad.err).find("--metrics-listen wants PORT or HOST:PORT"), std::string::npos);
}

}  // namespace
