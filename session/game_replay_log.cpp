/*
 * Keeps the last game and a bounded journal of actions, and renders both as plain text or JSON.
 * factsOf flattens a game of any listed type into one GameFacts, so the renderers need
 * type-specific code only for the settings, where visitWithGame recovers the game type to reach
 * its traits. Every recording call stamps the session time, and isRecent measures the age from
 * that stamp.
 */
#include "session/game_replay_log.h"

#include <sstream>
#include <type_traits>
#include <utility>

#include "domain/enums.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_events.h"

namespace qv {
namespace {

// The facts the diagnostics need of any game, whatever its type.
struct GameFacts {
  GameStatus status;
  GameReplayLog::Settings settings;
  struct Participant {
    std::string uid;
    std::string name;
    // Set for bots only, so its presence also tells bots from humans in both reports.
    std::optional<std::int64_t> botLevel;
  };
  std::vector<Participant> participants;
  std::optional<std::string> winnerName;
};

template <class Game>
GameFacts factsOf(const Game& game) {
  GameFacts facts{.status = game->status, .settings = game->settings, .participants = {}, .winnerName = {}};
  for (const auto& [uid, participant] : game->participants) {
    std::optional<std::int64_t> level;
    if (const auto* bot = participant.bot()) level = (*bot)->level;
    facts.participants.push_back({uid, participant.name(), level});
  }
  if (game->winner) facts.winnerName = game->winner->name();
  return facts;
}

GameFacts factsOf(const ReplayGame& game) {
  // For a concrete game the template above is an exact match and beats this overload, which would
  // need a conversion to the variant, so the call does not recurse.
  return std::visit([](const auto& g) { return factsOf(g); }, game);
}

std::string rightTrimmed(std::string text) {
  const auto end = text.find_last_not_of(" \t\r\n");
  // npos means that the text is empty or all whitespace, and everything goes. Otherwise the cut
  // falls after the last character kept: "a \n" gives end 0 and is erased from position 1.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// Calls f(std::type_identity<Game>{}, its settings) with the game whose settings these are: the
// variant holds the listed games' settings in the list's order.
template <class F>
void visitWithGame(const GameReplayLog::Settings& settings, F&& f) {
  // The variant index doubles as the GameType value, so with() must pick the game at that same
  // index; otherwise std::get would throw std::bad_variant_access.
  GameTypes::with(static_cast<GameType>(settings.index()), [&]<class Game>(std::type_identity<Game> game) {
    f(game, std::get<GameTypes::kIndexOf<Game>>(settings));
  });
}

std::string settingsBlock(const GameReplayLog::Settings& settings) {
  std::ostringstream out;
  visitWithGame(settings, [&]<class Game>(std::type_identity<Game>, const GameSettingsOf<Game>& s) {
    out << "Settings:\n  - Sets: " << s->sets << ", Legs: " << s->legs
        << ", WinType: " << enumName(s->winType) << "\n"
        << Game::Traits::reportLines(s);
  });
  return out.str();
}

}  // namespace

GameReplayLog::GameReplayLog(const Clock* clock) : clock_(clock) {}

DateTime GameReplayLog::now() const { return DateTime::now(clock_ ? *clock_ : defaultClock()); }

void GameReplayLog::startSession(const ReplayGame& game, const std::string& gameType) {
  game_ = game;
  gameType_ = gameType;
  sessionTime_ = now();
  const GameFacts facts = factsOf(game);
  // The settings map is stored in the entry, so the starting settings stay in the journal after
  // updateGame replaces the game.
  addEntry(
      "GameStarted",
      "Started " + gameType + " match with " + std::to_string(facts.participants.size()) + " participants",
      gameType, settingsToMap(facts.settings));
  if (analytics::isAnalyticsAvailable()) {
    analytics::analyticsClient()->setUserProperty(analytics::kActiveGameTypeProperty,
                                                  QString::fromStdString(gameType));
  }
}

// Adds no journal entry; the caller follows up with addEntry. Keeping the newest game lets a
// report show the current status and winner rather than those at match start.
void GameReplayLog::updateGame(const ReplayGame& game, const std::string& gameType) {
  game_ = game;
  gameType_ = gameType;
  sessionTime_ = now();
}

void GameReplayLog::addEntry(const std::string& action, const std::string& details,
                             const std::string& gameType, std::optional<nlohmann::ordered_json> data) {
  sessionTime_ = now();
  // The new entry goes in first and the oldest are then dropped from the front, so the 51st entry
  // pushes out the first. It carries the same time as the session stamp.
  entries_.push_back(GameReplayEntry{*sessionTime_, gameType, action, details, std::move(data)});
  while (entries_.size() > kMaxEntries) entries_.pop_front();
}

bool GameReplayLog::isRecent() const {
  // Entries without a game are enough to count as a session, since addEntry can be called on its
  // own.
  if (!sessionTime_ || (!game_ && entries_.empty())) return false;
  constexpr std::int64_t kMicrosPerMinute = 60'000'000;
  // Integer division drops the started minute: 44 minutes 59 seconds gives 44 and is recent, while
  // 45 minutes gives 45 and is not.
  const std::int64_t minutes =
      (now().microsecondsSinceEpoch() - sessionTime_->microsecondsSinceEpoch()) / kMicrosPerMinute;
  return minutes < kRecentMinutes;
}

std::string GameReplayLog::toDiagnosticText() const {
  // A stored game is reported however old it is; the short answer needs both no recent session and
  // no game. toJsonMap is stricter and returns none as soon as the session is not recent.
  if (!isRecent() && !game_) return "No active or recent game session recorded.";
  std::ostringstream out;
  out << "=== GAME DIAGNOSTICS & ACTION JOURNAL ===\n";
  out << "Game Type: " << gameType_.value_or("Unknown") << "\n";
  if (game_) {
    const GameFacts facts = factsOf(*game_);
    out << "Status: " << enumName(facts.status) << "\n";
    out << rightTrimmed(settingsBlock(facts.settings)) << "\n";
    // Built apart so that trimming removes the newline of the last row; exactly one is then put
    // back.
    std::ostringstream participants;
    participants << "Participants (" << facts.participants.size() << "):\n";
    for (const auto& p : facts.participants) {
      participants << "  - " << (p.name.empty() ? "Unnamed" : p.name) << " ("
                   << (p.botLevel ? "Bot (Level " + std::to_string(*p.botLevel) + ")" : std::string("Human"))
                   << ")\n";
    }
    out << rightTrimmed(participants.str()) << "\n";
    out << "Winner: " << facts.winnerName.value_or("None") << "\n";
  }
  out << "\nRecent Action History (Total: " << entries_.size() << "):\n";
  for (const auto& entry : entries_) {
    // Takes the time of day from the ISO text: ten date characters and the "T" fill positions 0 to
    // 10, and the next eight are hh:mm:ss.
    out << "  [" << entry.time.toLocal().toIso8601().substr(11, 8) << "] " << entry.action << ": "
        << entry.details << "\n";
  }
  out << std::string(41, '=') << "\n";
  return out.str();
}

std::optional<nlohmann::ordered_json> GameReplayLog::toJsonMap() const {
  if (!isRecent()) return std::nullopt;
  nlohmann::ordered_json map;
  map["game_type"] = gameType_.value_or("unknown");
  if (game_) {
    const GameFacts facts = factsOf(*game_);
    map["status"] = enumName(facts.status);
    map["settings"] = settingsToMap(facts.settings);
    auto participants = nlohmann::ordered_json::array();
    for (const auto& p : facts.participants) {
      nlohmann::ordered_json item = {{"uid", p.uid}, {"name", p.name}, {"isBot", p.botLevel.has_value()}};
      // Humans get no "botLevel" key at all, whereas a missing winner below is written as an
      // explicit null.
      if (p.botLevel) item["botLevel"] = *p.botLevel;
      participants.push_back(std::move(item));
    }
    map["participants"] = std::move(participants);
    // Both branches are wrapped as JSON because the conditional operator needs a common type for
    // the string and the null.
    map["winner"] =
        facts.winnerName ? nlohmann::ordered_json(*facts.winnerName) : nlohmann::ordered_json(nullptr);
  }
  auto actions = nlohmann::ordered_json::array();
  for (const auto& entry : entries_) actions.push_back(entry.toMap());
  map["recent_actions"] = std::move(actions);
  return map;
}

std::optional<std::string> GameReplayLog::toPrettyJson() const {
  auto map = toJsonMap();
  if (!map) return std::nullopt;
  return map->dump(2);
}

// Serves both the "GameStarted" entry and the JSON report, so the two use the same keys. The
// common fields come first and the game's traits then add their own.
nlohmann::ordered_json GameReplayLog::settingsToMap(const Settings& settings) {
  nlohmann::ordered_json map;
  visitWithGame(settings, [&]<class Game>(std::type_identity<Game>, const GameSettingsOf<Game>& s) {
    map["sets"] = s->sets;
    map["legs"] = s->legs;
    map["currentSet"] = s->currentSet;
    map["currentLeg"] = s->currentLeg;
    map["winType"] = enumName(s->winType);
    map["scoreInputType"] = enumName(s->scoreInputType);
    Game::Traits::addReportFields(s, map);
  });
  return map;
}

}  // namespace qv
