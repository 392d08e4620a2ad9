/*
 * Checks how the last used game settings and the default mode are stored in and read back from
 * QSettings. The store receives a function that opens the settings, and the tests open the same
 * INI file on their own to plant raw text or inspect what was written. Reading is strict about
 * form but lenient about numbers: malformed text gives no settings at all, while a number out of
 * range is pulled back to an allowed value. Missing fields take their defaults.
 */
#include "session/game_config_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_home.h"

namespace qv {
namespace {

constexpr const char* kX01Key = X01GameTraits::kLastSettingsKey.data();
constexpr const char* kCricketKey = CricketGameTraits::kLastSettingsKey.data();
constexpr const char* kAtcKey = AtcGameTraits::kLastSettingsKey.data();

class GameConfigStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<QSettings> open() const { return std::make_unique<QSettings>(path_, QSettings::IniFormat); }
  // The temporary QSettings is destroyed at the end of the statement, which writes the value to
  // the file before the store opens it.
  void put(const char* key, const std::string& text) { open()->setValue(key, QString::fromStdString(text)); }

  // The path comes before the store because the store's function reads it, and each fixture gets
  // its own directory so that tests share no settings.
  QString path_ = QString::fromStdString((qv::testing::makeTempDir("prefs") / "prefs.ini").string());
  GameConfigStoreImpl store{[this] { return open(); }};
};

TEST_F(GameConfigStoreTest, NothingStoredReadsAsStandardAndNone) {
  EXPECT_EQ(store.loadDefaultGameConfigMode(), DefaultGameConfigMode::standard);
  EXPECT_FALSE(store.loadLastSettings<X01Game>());
  EXPECT_FALSE(store.loadLastSettings<CricketGame>());
  EXPECT_FALSE(store.loadLastSettings<AtcGame>());
}

// Names are matched with their case, and any other text falls back to standard rather than
// failing.
TEST_F(GameConfigStoreTest, ModeReadsOnlyExactNames) {
  const std::vector<std::pair<std::string, DefaultGameConfigMode>> cases = {
      {"lastUsed", DefaultGameConfigMode::lastUsed},
      {"standard", DefaultGameConfigMode::standard},
      {"LastUsed", DefaultGameConfigMode::standard},
      {"", DefaultGameConfigMode::standard}};
  for (const auto& [text, mode] : cases) {
    put(kDefaultGameConfigModeKey, text);
    EXPECT_EQ(store.loadDefaultGameConfigMode(), mode) << text;
  }
  store.saveDefaultGameConfigMode(DefaultGameConfigMode::lastUsed);
  EXPECT_EQ(open()->value(kDefaultGameConfigModeKey).toString(), "lastUsed");
}

// Options such as sets, legs and points survive, while the progress of the saved match does not:
// current set and leg return to 1, the id to 0, and the uid is a new one.
TEST_F(GameConfigStoreTest, X01ReadKeepsTheMatchOptionsOnly) {
  const X01GameSettings saved(X01GameSettings::Args{.id = 9,
                                                    .sets = 3,
                                                    .legs = 4,
                                                    .currentSet = 2,
                                                    .currentLeg = 3,
                                                    .winType = WinType::bestOf,
                                                    .doubleIn = true,
                                                    .points = 301});
  store.saveLastSettings<X01Game>(saved);
  const auto read = store.loadLastSettings<X01Game>();
  ASSERT_TRUE(read);
  EXPECT_EQ((*read)->sets, 3);
  EXPECT_EQ((*read)->legs, 4);
  EXPECT_EQ((*read)->points, 301);
  EXPECT_EQ((*read)->winType, WinType::bestOf);
  EXPECT_TRUE((*read)->doubleIn);
  EXPECT_EQ((*read)->currentSet, 1);
  EXPECT_EQ((*read)->currentLeg, 1);
  EXPECT_EQ((*read)->id, 0);
  EXPECT_NE((*read)->uid, saved->uid);
}

// Sets and legs are limited to 1 to 99, so -1 reads as 1 and 1000000 as 99. Points of 502 fall
// back to 501, while 1001 is kept.
TEST_F(GameConfigStoreTest, StoredTextIsCheckedOnRead) {
  struct Case {
    const char* key;
    std::string text;
    // "none", or the fields that matter, as read back.
    std::string expected;
  };
  // Reads through the store and returns only the fields the cases compare, so one table can cover
  // three unrelated settings types.
  auto describe = [this](const char* key) -> std::string {
    if (std::string(key) == kX01Key) {
      auto s = store.loadLastSettings<X01Game>();
      if (!s) return "none";
      return "sets " + std::to_string((*s)->sets) + " legs " + std::to_string((*s)->legs) + " points " +
             std::to_string((*s)->points);
    }
    if (std::string(key) == kCricketKey) {
      auto s = store.loadLastSettings<CricketGame>();
      if (!s) return "none";
      // The lookup gives a pointer, which is tested before use so that a missing bull reads as
      // "out".
      const auto* bull = (*s)->targetNumbers.get("25");
      return "legs " + std::to_string((*s)->legs) + " bull " + (bull && (*bull)->enabled ? "in" : "out");
    }
    auto s = store.loadLastSettings<AtcGame>();
    if (!s) return "none";
    return "legs " + std::to_string((*s)->legs) + " mode " + std::string(enumName((*s)->targetMode));
  };
  // One bad field rejects the whole text: an unknown win type, a word in place of a number, or a
  // target without its "closed" field. A missing field at the top level does not, so {"sets":2}
  // still reads with 5 legs and 501 points.
  const std::vector<Case> cases = {
      {kX01Key, R"({"sets":2})", "sets 2 legs 5 points 501"},
      {kX01Key, R"({"sets":0,"legs":-1,"points":502})", "sets 1 legs 1 points 501"},
      {kX01Key, R"({"sets":0,"legs":0})", "sets 1 legs 1 points 501"},
      {kX01Key, R"({"sets":-9223372036854775807,"legs":1000000})", "sets 1 legs 99 points 501"},
      {kX01Key, R"({"legs":7,"points":1001})", "sets 1 legs 7 points 1001"},
      {kX01Key, R"({"sets":1000000,"legs":9223372036854775807})", "sets 99 legs 99 points 501"},
      {kX01Key, "not json", "none"},
      {kX01Key, R"({"win_type":"sometimes"})", "none"},
      {kX01Key, R"({"sets":"two"})", "none"},
      {kCricketKey, R"({"legs":3})", "legs 3 bull in"},
      {kCricketKey, R"({"legs":1000000})", "legs 99 bull in"},
      {kCricketKey, R"({"sets":0,"legs":0})", "legs 1 bull in"},
      {kCricketKey, R"({"legs":0,"target_numbers":{"25":{"enabled":false,"closed":false}}})",
       "legs 1 bull out"},
      {kCricketKey, R"({"target_numbers":{"25":{"enabled":false}}})", "none"},
      {kAtcKey, R"({"target_mode":"trebles","legs":0})", "legs 1 mode trebles"},
      {kAtcKey, R"({"target_mode":"trebles","legs":100})", "legs 99 mode trebles"},
      {kAtcKey, R"({"target_mode":"standard"})", "none"},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same key, so the cases for one game type do not build on each
    // other.
    put(c.key, c.text);
    EXPECT_EQ(describe(c.key), c.expected) << c.key << " " << c.text;
  }
}

}  // namespace
}  // namespace qv
