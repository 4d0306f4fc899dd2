#include "JsonLogLines.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/MessageLog.h"
#include "text/Cp1251.h"

namespace app {

JsonLogLines::JsonLogLines(std::FILE* out, std::function<std::vector<std::string>()> computers)
    : out_(out), computers_(std::move(computers)) {}

std::string JsonLogLines::UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char full[48];
  std::snprintf(full, sizeof full, "%s.%03dZ", text, static_cast<int>(ms));
  return full;
}

std::string JsonLogLines::Format(const std::string& line, const std::string& computer, const std::string& time) {
  std::string_view rest = line;
  if (!rest.empty() && rest[0] == core::MessageLog::kBel) rest.remove_prefix(1);
  int code = 0;
  if (rest.size() >= 2 && rest[0] >= '0' && rest[0] <= '9' && rest[1] >= '0' && rest[1] <= '9') {
    code = (rest[0] - '0') * 10 + (rest[1] - '0');
    rest.remove_prefix(2);
  }
  // The list pads its lines for the window; the blanks say nothing here.
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  nlohmann::ordered_json object;
  object["time"] = time;
  object["code"] = code;
  object["text"] = text::Cp1251ToUtf8(std::string(rest));
  if (!computer.empty()) object["computer"] = text::Cp1251ToUtf8(computer);
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLogLines::Message(std::string_view message, int image) {
  // The computer whose quoted name the message holds; the longest wins, so
  // that "SRV10" is not taken for "SRV1".
  std::string computer;
  for (const std::string& name : computers_ ? computers_() : std::vector<std::string>{})
    if (name.size() > computer.size() && message.find("\"" + name + "\"") != std::string_view::npos) computer = name;
  const std::string time = UtcNow();
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& line : core::MessageLog::FormatLines(message, image))
    std::fprintf(out_, "%s\n", Format(line, computer, time).c_str());
  std::fflush(out_);
}

}  // namespace app
