#pragma once

#include <spdlog/logger.h>

#include <exception>
#include <memory>
#include <mutex>
#include <string_view>

namespace qv {

// The app's one leveled logger, used at levels error, warning and info. Each call prints one framed
// block: a top line of 120 box-drawing characters, the message lines, then the attached error (if
// any) below a dotted divider, and a bottom line; every printed line starts with the level name,
// right-aligned to seven characters ("  ERROR", "WARNING", "   INFO"). Prints in debug builds only,
// unless an output is installed with setAppLogSink (tests check what was logged that way).
// Never throws. Thread-safe: a block is never interleaved with another.
class AppLogger {
 public:
  void error(std::string_view message, const std::exception_ptr& attached = nullptr);
  void warning(std::string_view message, const std::exception_ptr& attached = nullptr);
  void info(std::string_view message);

 private:
  friend void setAppLogSink(std::shared_ptr<spdlog::sinks::sink> sink);
  void write(spdlog::level::level_enum level, std::string_view message,
             const std::exception_ptr& attached) noexcept;

  std::mutex mutex_;
  std::shared_ptr<spdlog::logger> logger_;
};

AppLogger& appLogger();

// Replaces where the logger writes, in any build (nullptr restores the default).
void setAppLogSink(std::shared_ptr<spdlog::sinks::sink> sink);

}  // namespace qv
