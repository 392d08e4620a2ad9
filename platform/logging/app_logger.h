#pragma once

#include <memory>
#include <string_view>

#include <spdlog/logger.h>

namespace qv {

// The app's one leveled logger (error, warning, info). Thread-safe. Prints in debug builds only,
// unless a sink is installed with setAppLogSink (tests check what was logged that way).
class AppLogger {
 public:
  void error(std::string_view message);
  void warning(std::string_view message);
  void info(std::string_view message);

  spdlog::logger& logger();

 private:
  friend void setAppLogSink(std::shared_ptr<spdlog::sinks::sink> sink);
  std::shared_ptr<spdlog::logger> logger_;
};

AppLogger& appLogger();

// Replaces where the logger writes (nullptr restores the default).
void setAppLogSink(std::shared_ptr<spdlog::sinks::sink> sink);

}  // namespace qv
