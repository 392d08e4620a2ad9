/*
 * Checks that an error reported through the installed handler reaches the app log at level error,
 * and that reporting it returns to the caller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/controller/uncaught_error.h"
#include "platform/logging/app_logger.h"
#include "session/uncaught_error_handler.h"

namespace qv {
namespace {

using ::testing::HasSubstr;

TEST(UncaughtErrorHandlerTest, LogsTheErrorAtLevelErrorAndKeepsGoing) {
  std::ostringstream out;
  setAppLogSink(std::make_shared<spdlog::sinks::ostream_sink_st>(out));
  installUncaughtErrorHandler();
  reportUncaughtError(
      std::make_exception_ptr(std::runtime_error("Unable to get application documents directory")));
  setUncaughtErrorHandler(nullptr);
  // The sink refers to the local stream, so it is taken out of the logger before that stream is
  // destroyed.
  setAppLogSink(nullptr);
  EXPECT_THAT(out.str(), HasSubstr("  ERROR │ Unable to get application documents directory"));
}

}  // namespace
}  // namespace qv
