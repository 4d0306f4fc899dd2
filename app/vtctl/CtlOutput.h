#pragma once
// How a command ends: its exit code, and either what it reports (a JSON
// document and the same for people) or why it failed. main prints it: with
// --json the document (or {"error": {...}}) on standard output, errors also
// as a JSON object on standard error; otherwise the text, errors as
// "vtctl: message" on standard error. UTF-8 throughout.

#include <string>

#include <nlohmann/json.hpp>

namespace vtctl {

struct Outcome {
  int code = 0;
  nlohmann::json json;  // the report; null on failure
  std::string text;     // the same for people
  std::string error;    // set on failure

  static Outcome Fail(int code, std::string message);
  static Outcome Done(nlohmann::json json, std::string text);
};

// Prints the outcome; returns its code.
int Print(const Outcome& outcome, bool json);

}  // namespace vtctl
