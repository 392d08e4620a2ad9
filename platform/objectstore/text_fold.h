#pragma once

#include <string>
#include <string_view>

namespace qv::objectstore {

// Unicode default case folding (ICU) of UTF-8 text, with a fast path for ASCII. Thread-safe.
// Text conditions and orderings without a case flag compare folded texts.
std::string foldCase(std::string_view utf8);
// Same, into a caller's buffer (reused across rows to avoid allocations).
void foldCaseInto(std::string_view utf8, std::string& out);
// True when every byte is ASCII: then folding is lower-casing A-Z.
bool isAscii(std::string_view text);

}  // namespace qv::objectstore
