#pragma once
// A file only its owner may read or write (mode 600), as a password file
// must be.

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

inline void WritePrivateFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace testsupport
