#pragma once
// A strict reader of a monitoring plugin's output: exactly one line
// "VTCONSOLE STATE - text" with, after " | ", performance data items
// 'label'=value[UOM];[warn];[crit];[min];[max] separated by single blanks.

#include <regex>
#include <string>
#include <vector>

namespace testsupport {

struct PerfItem {
  std::string label, value, uom, warn, crit, min, max;
};

struct PluginLine {
  std::string error;  // empty when the output follows the grammar
  std::string state, text;
  std::vector<PerfItem> perf;

  const PerfItem* Find(const std::string& label) const {
    for (const auto& item : perf)
      if (item.label == label) return &item;
    return nullptr;
  }
};

inline PluginLine ParsePluginOutput(const std::string& output) {
  PluginLine line;
  if (output.empty() || output.back() != '\n' || output.find('\n') != output.size() - 1) {
    line.error = "not exactly one line: [" + output + "]";
    return line;
  }
  const std::string body = output.substr(0, output.size() - 1);
  static const std::regex head("^VTCONSOLE (OK|WARNING|CRITICAL|UNKNOWN) - ([^|]+?)( \\| (.+))?$");
  std::smatch m;
  if (!std::regex_match(body, m, head)) {
    line.error = "bad status line: [" + body + "]";
    return line;
  }
  line.state = m[1];
  line.text = m[2];
  std::string perf = m[4];
  static const std::regex number("^-?[0-9]+(\\.[0-9]+)?$");
  static const std::regex range("^@?(~|-?[0-9]+(\\.[0-9]+)?)?(:(-?[0-9]+(\\.[0-9]+)?)?)?$");
  static const std::regex uom("^(s|ms|us|%|B|KB|MB|GB|TB|c)?$");
  size_t at = 0;
  while (at < perf.size()) {
    PerfItem item;
    if (perf[at] == '\'') {
      // Quoted: '' is a quote inside the label.
      ++at;
      for (;;) {
        if (at >= perf.size()) {
          line.error = "unterminated label in: " + perf;
          return line;
        }
        if (perf[at] == '\'') {
          if (at + 1 < perf.size() && perf[at + 1] == '\'') {
            item.label += '\'';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        item.label += perf[at++];
      }
    } else {
      while (at < perf.size() && perf[at] != '=') {
        if (perf[at] == ' ' || perf[at] == '\'') {
          line.error = "unquoted label with a blank or quote in: " + perf;
          return line;
        }
        item.label += perf[at++];
      }
    }
    if (item.label.empty() || item.label.find('=') != std::string::npos || at >= perf.size() || perf[at] != '=') {
      line.error = "bad label at " + std::to_string(at) + " in: " + perf;
      return line;
    }
    ++at;
    const size_t end = std::min(perf.find(' ', at), perf.size());
    const std::string rest = perf.substr(at, end - at);
    at = end == perf.size() ? end : end + 1;
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t semi; (semi = rest.find(';', from)) != std::string::npos; from = semi + 1)
      fields.push_back(rest.substr(from, semi - from));
    fields.push_back(rest.substr(from));
    if (fields.size() > 5) {
      line.error = "too many fields: " + rest;
      return line;
    }
    fields.resize(5);
    const std::string& valueUom = fields[0];
    size_t digits = 0;
    while (digits < valueUom.size() && (std::isdigit(static_cast<unsigned char>(valueUom[digits])) ||
                                        valueUom[digits] == '.' || valueUom[digits] == '-'))
      ++digits;
    item.value = valueUom.substr(0, digits);
    item.uom = valueUom.substr(digits);
    item.warn = fields[1];
    item.crit = fields[2];
    item.min = fields[3];
    item.max = fields[4];
    if (!std::regex_match(item.value, number) || !std::regex_match(item.uom, uom) ||
        !std::regex_match(item.warn, range) || !std::regex_match(item.crit, range) ||
        (!item.min.empty() && !std::regex_match(item.min, number)) ||
        (!item.max.empty() && !std::regex_match(item.max, number))) {
      line.error = "bad item: " + rest;
      return line;
    }
    line.perf.push_back(item);
  }
  return line;
}

}  // namespace testsupport
