#include "CtlOutput.h"

#include <cstdio>

namespace vtctl {

Outcome Outcome::Fail(int code, std::string message) {
  Outcome outcome;
  outcome.code = code;
  outcome.error = std::move(message);
  return outcome;
}

Outcome Outcome::Done(nlohmann::json json, std::string text) {
  Outcome outcome;
  outcome.json = std::move(json);
  outcome.text = std::move(text);
  return outcome;
}

int Print(const Outcome& outcome, bool json) {
  // Texts from a node may hold bytes that are no UTF-8: replaced, never fatal.
  const auto dump = [](const nlohmann::json& document) {
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  if (!outcome.error.empty()) {
    if (json) {
      const nlohmann::json error = {{"error", {{"code", outcome.code}, {"message", outcome.error}}}};
      std::fprintf(stdout, "%s\n", dump(error).c_str());
      std::fprintf(stderr, "%s\n", error.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    } else {
      std::fprintf(stderr, "vtctl: %s\n", outcome.error.c_str());
    }
    return outcome.code;
  }
  if (json)
    std::fprintf(stdout, "%s\n", dump(outcome.json).c_str());
  else
    std::fputs(outcome.text.c_str(), stdout);
  return outcome.code;
}

}  // namespace vtctl
