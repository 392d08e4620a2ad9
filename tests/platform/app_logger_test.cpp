/*
 * Checks the text layout of the application log by sending messages through the global logger into
 * a string stream and comparing the output line by line. A message is boxed between a top and a
 * bottom rule, and each printed line, rules included, starts with the level.
 */
#include "platform/logging/app_logger.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {
namespace {

// Builds a rule 120 characters wide, one corner and 119 pieces. It counts pieces rather than
// bytes, as these drawing characters take several bytes in UTF-8.
std::string frame(const char* corner, const char* piece) {
  std::string line = corner;
  for (int i = 0; i < 119; ++i) line += piece;
  return line;
}

TEST(AppLoggerTest, FramesEachMessageAndPrefixesEveryLineWithItsLevel) {
  const std::string top = frame("┌", "─");
  const std::string divider = frame("├", "┄");
  const std::string bottom = frame("└", "─");
  struct Case {
    const char* name;
    std::function<void()> log;
    std::vector<std::string> expected;
  };
  // Levels are right-aligned to the seven letters of WARNING, so INFO gets three leading spaces. A
  // line break in a message starts a new prefixed line, and an attached error is printed above its
  // message with a dotted divider between them.
  const std::vector<Case> cases = {
      {"info",
       [] { appLogger().info("started"); },
       {"   INFO " + top, "   INFO │ started", "   INFO " + bottom}},
      {"warning, two lines",
       [] { appLogger().warning("skipped\nsecond line"); },
       {"WARNING " + top, "WARNING │ skipped", "WARNING │ second line", "WARNING " + bottom}},
      {"error with an attached error",
       [] { appLogger().error("Uncaught error", std::make_exception_ptr(std::runtime_error("disk full"))); },
       {"  ERROR " + top, "  ERROR │ disk full", "  ERROR " + divider, "  ERROR │ Uncaught error",
        "  ERROR " + bottom}},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    setAppLogSink(std::make_shared<spdlog::sinks::ostream_sink_st>(out));
    c.log();
    // The sink writes to a stream local to this loop pass, so it is detached before that stream is
    // destroyed.
    setAppLogSink(nullptr);

    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace qv
