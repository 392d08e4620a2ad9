#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "platform/logging/app_logger.h"

namespace qv {
namespace {

TEST(AppLoggerTest, WritesEachLevelWithItsPrefixToTheInstalledSink) {
  std::ostringstream out;
  setAppLogSink(std::make_shared<spdlog::sinks::ostream_sink_st>(out));
  appLogger().error("store failed");
  appLogger().warning("skipped");
  appLogger().info("started");
  setAppLogSink(nullptr);
  EXPECT_EQ(out.str(), "[error] store failed\n[warning] skipped\n[info] started\n");
}

}  // namespace
}  // namespace qv
