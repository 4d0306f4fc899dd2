#pragma once
// The message list as JSON lines: one object per line of the list, with the
// time (UTC, ISO 8601), the line's two-digit image code, its text in UTF-8
// and, when the message names a registered computer, that computer.
// Messages may come from several threads; each one's lines stay together.

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class JsonLogLines {
 public:
  // `computers` gives the registered computer names (CP1251) when asked.
  JsonLogLines(std::FILE* out, std::function<std::vector<std::string>()> computers);

  // For MessageLog::SetMessageSink.
  void Message(std::string_view message, int image);

  // One object for a line of the list ("\a", code, text padded with blanks)
  // at `time`; `computer` empty when none is known. UTF-8, no line feed.
  static std::string Format(const std::string& line, const std::string& computer, const std::string& time);
  // "2026-12-12T13:20:05.123Z".
  static std::string UtcNow();

 private:
  std::FILE* out_;
  std::function<std::vector<std::string>()> computers_;
  std::mutex mutex_;
};

}  // namespace app
