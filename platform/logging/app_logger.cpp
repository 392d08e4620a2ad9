/*
 * Formats each log call as a framed block and prints it line by line through spdlog. The public
 * calls all go through write(), which assembles the block before taking the mutex and holds it
 * while printing. The logger is created on the first write unless setAppLogSink() has already
 * installed one under the same mutex.
 */
#include "platform/logging/app_logger.h"

#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <string>
#include <vector>

namespace qv {
namespace {

constexpr int kLineLength = 120;

// Takes a string piece because box-drawing characters occupy several bytes in UTF-8 and do not fit
// in a char.
std::string repeated(std::string_view piece, int count) {
  std::string line;
  for (int i = 0; i < count; ++i) line += piece;
  return line;
}

std::string_view prefixOf(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::err:
      return "  ERROR";
    case spdlog::level::warn:
      return "WARNING";
    default:
      return "   INFO";
  }
}

// The pointer must not be null; write() checks that before calling.
std::string describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Splits at each newline and keeps empty lines: "a\n" gives two framed lines, the second blank.
void appendLines(std::vector<std::string>& lines, std::string_view text) {
  std::size_t start = 0;
  while (true) {
    const auto end = text.find('\n', start);
    // For the last piece end is npos, and substr() cuts the oversized count at the end of the
    // text.
    lines.push_back("│ " + std::string(text.substr(start, end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

std::shared_ptr<spdlog::logger> makeLogger(std::shared_ptr<spdlog::sinks::sink> sink) {
  if (!sink) {
#ifdef NDEBUG
    sink = std::make_shared<spdlog::sinks::null_sink_mt>();
#else
    sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
#endif
  }
  auto logger = std::make_shared<spdlog::logger>("app", std::move(sink));
  // Prints the bare text, since write() adds the level prefix itself.
  logger->set_pattern("%v");
  logger->set_level(spdlog::level::trace);
  return logger;
}

}  // namespace

void AppLogger::error(std::string_view message, const std::exception_ptr& attached) {
  write(spdlog::level::err, message, attached);
}
void AppLogger::warning(std::string_view message, const std::exception_ptr& attached) {
  write(spdlog::level::warn, message, attached);
}
void AppLogger::info(std::string_view message) { write(spdlog::level::info, message, nullptr); }

void AppLogger::write(spdlog::level::level_enum level, std::string_view message,
                      const std::exception_ptr& attached) noexcept {
  try {
    std::vector<std::string> lines;
    // The corner takes one column, so 119 dashes complete the 120.
    lines.push_back("┌" + repeated("─", kLineLength - 1));
    if (attached) {
      appendLines(lines, describe(attached));
      lines.push_back("├" + repeated("┄", kLineLength - 1));
    }
    appendLines(lines, message);
    lines.push_back("└" + repeated("─", kLineLength - 1));

    std::lock_guard lock(mutex_);
    if (!logger_) logger_ = makeLogger(nullptr);
    const auto prefix = prefixOf(level);
    // The line is passed as an argument, not as the format string, so braces in a message print
    // unchanged.
    for (const auto& line : lines) logger_->log(level, "{} {}", prefix, line);
  } catch (...) {
    // Logging must never take the caller down.
  }
}

AppLogger& appLogger() {
  static AppLogger instance;
  return instance;
}

void setAppLogSink(std::shared_ptr<spdlog::sinks::sink> sink) {
  auto& instance = appLogger();
  std::lock_guard lock(instance.mutex_);
  instance.logger_ = makeLogger(std::move(sink));
}

}  // namespace qv
