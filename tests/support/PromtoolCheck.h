#pragma once
// `promtool check metrics` as the referee of a metrics text. A test that
// asks for it is skipped, saying why, where promtool is not installed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline bool HavePromtool() { return std::system("command -v promtool >/dev/null 2>&1") == 0; }

// Runs promtool on the text; a test failure with its complaints when it
// finds any (lint warnings included).
inline void ExpectPromtoolAccepts(const std::string& text) {
  if (!HavePromtool()) GTEST_SKIP() << "promtool is not installed: the metrics text was not checked by it";
  char path[] = "/tmp/vt_metrics_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  std::ofstream(path, std::ios::binary) << text;
  const std::string command = std::string("promtool check metrics < ") + path + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) said.append(buffer, n);
  const int status = pclose(pipe);
  unlink(path);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said << "\n" << text;
  EXPECT_EQ(said, "") << text;
}

}  // namespace testsupport
