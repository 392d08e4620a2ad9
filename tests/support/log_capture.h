#pragma once

#include <spdlog/sinks/ostream_sink.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/logging/app_logger.h"

namespace qv::testing {

// Captures what appLogger writes while it lives, and reads it back without the frames: one
// "[level] message" line per message line ("[warning] Analytics ..."), so tests compare content.
class LogCapture {
 public:
  LogCapture() { setAppLogSink(std::make_shared<spdlog::sinks::ostream_sink_st>(out_)); }
  ~LogCapture() { setAppLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void clear() { out_.str(""); }
  std::string raw() const { return out_.str(); }

  std::string messages() const {
    static const std::string kBar = "\u2502 ";
    std::istringstream in(out_.str());
    std::string line;
    std::string result;
    while (std::getline(in, line)) {
      const auto bar = line.find(kBar);
      if (bar == std::string::npos) continue;
      std::string level = line.substr(0, bar);
      level.erase(0, level.find_first_not_of(' '));
      level.erase(level.find_last_not_of(' ') + 1);
      for (char& c : level) c = char(std::tolower(static_cast<unsigned char>(c)));
      result += "[" + level + "] " + line.substr(bar + kBar.size()) + "\n";
    }
    return result;
  }

 private:
  std::ostringstream out_;
};

}  // namespace qv::testing
