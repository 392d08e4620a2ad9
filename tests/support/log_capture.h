#pragma once

#include <spdlog/sinks/ostream_sink.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/logging/app_logger.h"

namespace qv::testing {

// Captures what appLogger prints while it lives. `text()` gives the framed output as printed;
// `messages()` gives one "[level] message" line per message line, without the frames, so tests can
// check what was logged without depending on the printer's layout.
class LogCapture {
 public:
  LogCapture() { setAppLogSink(std::make_shared<spdlog::sinks::ostream_sink_mt>(out_)); }
  ~LogCapture() { setAppLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() const { return out_.str(); }
  void clear() { out_.str(""); }

  std::string messages() const {
    static const std::string kBar = "\u2502 ";
    std::istringstream lines(out_.str());
    std::string line;
    std::string result;
    while (std::getline(lines, line)) {
      const auto bar = line.find(kBar);
      if (bar == std::string::npos || bar < 7) continue;
      std::string level = line.substr(0, 7);
      level.erase(0, level.find_first_not_of(' '));
      for (char& c : level) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      result += "[" + level + "] " + line.substr(bar + kBar.size()) + "\n";
    }
    return result;
  }

 private:
  std::ostringstream out_;
};

}  // namespace qv::testing
