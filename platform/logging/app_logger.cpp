#include "platform/logging/app_logger.h"

#include <mutex>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace qv {
namespace {

std::mutex& loggerMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<spdlog::logger> makeLogger(std::shared_ptr<spdlog::sinks::sink> sink) {
  if (!sink) {
#ifdef NDEBUG
    sink = std::make_shared<spdlog::sinks::null_sink_mt>();
#else
    sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
#endif
  }
  auto logger = std::make_shared<spdlog::logger>("app", std::move(sink));
  logger->set_pattern("[%l] %v");
  logger->set_level(spdlog::level::info);
  return logger;
}

}  // namespace

void AppLogger::error(std::string_view message) { logger().error(message); }
void AppLogger::warning(std::string_view message) { logger().warn(message); }
void AppLogger::info(std::string_view message) { logger().info(message); }

spdlog::logger& AppLogger::logger() {
  std::lock_guard lock(loggerMutex());
  if (!logger_) logger_ = makeLogger(nullptr);
  return *logger_;
}

AppLogger& appLogger() {
  static AppLogger instance;
  return instance;
}

void setAppLogSink(std::shared_ptr<spdlog::sinks::sink> sink) {
  auto& instance = appLogger();
  std::lock_guard lock(loggerMutex());
  instance.logger_ = makeLogger(std::move(sink));
}

}  // namespace qv
