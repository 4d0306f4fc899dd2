#include "core/net/ComputerCaption.h"

namespace core {

std::string ComputerCaption(const std::string& caption, const std::string& computer) {
  if (computer.empty()) return caption;
  return caption + " - " + computer;
}

}  // namespace core
