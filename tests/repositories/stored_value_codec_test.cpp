/*
 * Checks how a stored integer becomes an enum value: an index in range maps silently, one below or
 * above the range gives the enum's default and logs a warning.
 */
#include "repositories/frame/stored_value_codec.h"

#include <gtest/gtest.h>

#include "domain/enums.h"
#include "tests/support/log_capture.h"

namespace qv {
namespace {

TEST(StoredValueCodecTest, StoredIndexesOutsideTheEnumReadAsTheDefaultWithAWarning) {
  testing::LogCapture log;
  EXPECT_EQ(enumFromIndex<ThemePalette>(2), ThemePalette::emerald);
  EXPECT_EQ(enumFromIndex<BotScoringAnimationSpeed>(0), BotScoringAnimationSpeed::instant);
  EXPECT_EQ(log.text(), "");
  // Index 2 above also reads as emerald, so the log alone tells a fallback from a stored emerald.
  EXPECT_EQ(enumFromIndex<ThemePalette>(5), ThemePalette::emerald);
  EXPECT_EQ(enumFromIndex<BotScoringAnimationSpeed>(-1), BotScoringAnimationSpeed::medium);
  EXPECT_EQ(enumFromIndex<ThemeMode>(9), ThemeMode::dark);
  EXPECT_EQ(log.messages(),
            "[warning] Stored index 5 is outside ThemePalette; reading it as emerald\n"
            "[warning] Stored index -1 is outside BotScoringAnimationSpeed; reading it as medium\n"
            "[warning] Stored index 9 is outside ThemeMode; reading it as dark\n");
}

}  // namespace
}  // namespace qv
