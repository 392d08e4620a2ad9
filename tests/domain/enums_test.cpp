/*
 * Pins down how enums pass between code and stored data: by exact name, by index, and through more
 * forgiving readers. A wrong name raises a MappingError, a wrong index gives an empty result, and
 * an unknown bot speed gets a fallback delay. The last test checks which enums reach the shared
 * mapper registry.
 */
#include "domain/enums.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "domain/value/mapper_registry.h"
#include "domain/value/mapping_error.h"

namespace qv {
namespace {

TEST(EnumsTest, NamesAreReadByExactMatchOnly) {
  EXPECT_EQ(enumFromName<GameStatus>("onGoing"), GameStatus::onGoing);
  EXPECT_EQ(enumName(WinType::firstTo), "firstTo");
  EXPECT_EQ(enumName(GameStatus::finished), "finished");
  EXPECT_EQ(enumText(GameStatus::onGoing), "GameStatus.onGoing");
  // Near misses: other case, a leading space, an index as text and the empty text. None is
  // trimmed, folded or read as a number.
  for (const char* wrong : {"ongoing", "OnGoing", " onGoing", "1", ""}) {
    SCOPED_TRACE(wrong);
    try {
      enumFromName<GameStatus>(wrong);
      // Reached only when nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << "decoded";
    } catch (const MappingError& error) {
      EXPECT_EQ(error.cause(),
                "No enum value matches '" + std::string(wrong) +
                    "', did you use the correct mode or case-style or forgot to specify a default value?");
    }
  }
}

TEST(EnumsTest, StoredTargetModesAndConfigModesHaveTheirTolerantReaders) {
  struct Case {
    const char* text;
    AtcTargetMode expected;
  };
  // Two texts lead to singles: its own name and "standard". Case still counts, so "Singles" is
  // rejected below.
  for (const Case& c : {Case{"standard", AtcTargetMode::singles}, Case{"singles", AtcTargetMode::singles},
                        Case{"doubles", AtcTargetMode::doubles}, Case{"trebles", AtcTargetMode::trebles}}) {
    EXPECT_EQ(readAtcTargetMode(c.text), c.expected) << c.text;
  }
  EXPECT_THROW(readAtcTargetMode("Singles"), MappingError);
  EXPECT_EQ(readDefaultGameConfigMode(std::nullopt), DefaultGameConfigMode::standard);
  EXPECT_EQ(readDefaultGameConfigMode("lastUsed"), DefaultGameConfigMode::lastUsed);
  // Unlike the target mode, an unknown name here falls back to standard instead of throwing.
  EXPECT_EQ(readDefaultGameConfigMode("LastUsed"), DefaultGameConfigMode::standard);
}

TEST(EnumsTest, StoredIndexesReadOnlyInsideTheEnum) {
  EXPECT_EQ(tryEnumFromIndex<ThemePalette>(2), ThemePalette::emerald);
  EXPECT_EQ(tryEnumFromIndex<BotScoringAnimationSpeed>(0), BotScoringAnimationSpeed::instant);
  EXPECT_EQ(tryEnumFromIndex<BotScoringAnimationSpeed>(4), BotScoringAnimationSpeed::snail);
  for (const std::int64_t outside : {-1, 5, 9})
    EXPECT_FALSE(tryEnumFromIndex<ThemePalette>(outside)) << outside;
}

TEST(EnumsTest, BotSpeedsGiveTheirDelays) {
  EXPECT_EQ(botScoringDelayMilliseconds(BotScoringAnimationSpeed::instant), 0);
  EXPECT_EQ(botScoringDelayMilliseconds(BotScoringAnimationSpeed::medium), 550);
  EXPECT_EQ(botScoringDelayMilliseconds(BotScoringAnimationSpeed::snail), 2500);
  // An index stored by a later version reads as a speed without an entry.
  for (const int outside : {5, 7, -1}) {
    // The cast makes a value that no enumerator names, and the lookup answers 1000 ms for it.
    EXPECT_EQ(botScoringDelayMilliseconds(static_cast<BotScoringAnimationSpeed>(outside)), 1000) << outside;
  }
}

TEST(EnumsTest, OnlyTheFiveCodecsJoinTheRegistry) {
  for (const auto ensure : {&ensureEnumMapper<GameStatus>, &ensureEnumMapper<WinType>}) ensure();
  // Calling this for an enum without a registered codec compiles but does not add its name, as the
  // check below shows.
  ensureEnumMapper<BotScoringAnimationSpeed>();
  const auto& registry = MapperRegistry::instance();
  EXPECT_TRUE(registry.contains("GameStatus"));
  EXPECT_TRUE(registry.contains("WinType"));
  EXPECT_FALSE(registry.contains("BotScoringAnimationSpeed"));
  EXPECT_TRUE(registry.contains("DateTime"));
}

}  // namespace
}  // namespace qv
