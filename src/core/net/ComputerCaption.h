#pragma once
// The caption of a box that reports one computer's failure: the box's own
// caption followed by " - <computer>", so that a console watching several
// computers says which one failed. CP1251 in and out.

#include <string>

namespace core {

std::string ComputerCaption(const std::string& caption, const std::string& computer);

}  // namespace core
