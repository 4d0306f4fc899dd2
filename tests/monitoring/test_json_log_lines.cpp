// The message list as JSON lines: each line of a message one object, its
// text in UTF-8 without the list's padding, the computer the message names.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "JsonLogLines.h"
#include "text/Cp1251.h"

namespace {

using nlohmann::json;

TEST(JsonLogLines, OneObjectPerLineOfTheList) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  app::JsonLogLines lines(out, [] { return std::vector<std::string>{"SRV1", "SRV10", text::Utf8ToCp1251("Сервер")}; });
  lines.Message(text::Utf8ToCp1251("Ошибка канала связи\nдля компьютера \"SRV10\""), 6);
  lines.Message(text::Utf8ToCp1251("Соединение с: \"Сервер\"\ttab \"quote\" \\ back"), 2);
  lines.Message("SRV1 unquoted is no computer", 9);
  std::rewind(out);
  std::string text;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
  std::fclose(out);

  std::vector<json> objects;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) objects.push_back(json::parse(line));
  ASSERT_EQ(objects.size(), 4u) << text;
  struct Expected {
    int code;
    const char* text;
    const char* computer;  // null: none
  } expected[] = {
      {6, "Ошибка канала связи", "SRV10"},
      {1, "для компьютера \"SRV10\"", "SRV10"},
      {2, "Соединение с: \"Сервер\" tab \"quote\" \\ back", "Сервер"},
      {9, "SRV1 unquoted is no computer", nullptr},
  };
  static const std::regex iso("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z$");
  for (size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(i);
    const json& o = objects[i];
    EXPECT_TRUE(std::regex_match(o.at("time").get<std::string>(), iso)) << o.dump();
    EXPECT_EQ(o.at("code").get<int>(), expected[i].code);
    EXPECT_EQ(o.at("text").get<std::string>(), expected[i].text);
    if (expected[i].computer)
      EXPECT_EQ(o.at("computer").get<std::string>(), expected[i].computer);
    else
      EXPECT_FALSE(o.contains("computer")) << o.dump();
    EXPECT_EQ(o.size(), expected[i].computer ? 4u : 3u) << o.dump();
  }
}

TEST(JsonLogLines, ControlBytesAndAnUnmappedByteStayValidJson) {
  const std::string object = app::JsonLogLines::Format(std::string("\a05a\x01" "b\x98") + "   ", "", "t");
  const json parsed = json::parse(object);
  EXPECT_EQ(parsed.at("code").get<int>(), 5);
  EXPECT_EQ(parsed.at("text").get<std::string>().substr(0, 3), "a\x01" "b");
  EXPECT_EQ(object.find('\n'), std::string::npos);
}

}  // namespace
