// Encodes and decodes a whole best-of-5-sets X01 match (two players, every visit logged) and
// prints the median times: encode_us=<median> decode_us=<median>.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "domain/value/random_source.h"
#include "domain/x01_game.h"

namespace {

using namespace qv;

// One player's score and statistics after the match: every leg's visits under its set and leg.
X01Player playedPlayer(const std::string& uid, SeededRandom& random, int sets, int legsPerSet) {
  // The outer key is the set and the inner key the leg, both counted from 1 and written as text:
  // leg 2 of set 3 is under "3", then "2".
  OrderedMap<std::string, OrderedMap<std::string, std::vector<X01Score>>> logs;
  OrderedMap<std::string, X01Statistics> setsStats;
  OrderedMap<std::string, OrderedMap<std::string, X01Statistics>> legsStats;
  for (int set = 1; set <= sets; ++set) {
    OrderedMap<std::string, std::vector<X01Score>> legs;
    OrderedMap<std::string, X01Statistics> legStats;
    for (int leg = 1; leg <= legsPerSet; ++leg) {
      std::vector<X01Score> visits;
      std::int64_t remaining = 501;
      while (remaining > 0) {
        std::int64_t points = std::min<std::int64_t>(remaining, 20 + random.nextInt(81));
        // A remainder of 1 can't be finished on a double, so the visit gives a point back: from
        // 61, a draw of 60 becomes 59 and leaves 2, which the next visit takes whole because the
        // minimum caps it.
        if (remaining - points == 1) points -= 1;
        remaining -= points;
        visits.push_back(X01Score({.number = points,
                                   .remainingScoreNum = remaining,
                                   .dartsUsedOnDouble = remaining == 0 ? 1 : 0,
                                   .history = {points}}));
      }
      // Reads the visit count, so it must come before visits is moved away below. The score
      // averages are fixed figures, not worked out from the visits.
      legStats.set(std::to_string(leg),
                   X01Statistics({.rounds = static_cast<std::int64_t>(visits.size()),
                                  .roundScore = MinAvgMax({.min = 20.0, .avg = 60.5, .max = 100.0})}));
      legs.set(std::to_string(leg), std::move(visits));
    }
    logs.set(std::to_string(set), std::move(legs));
    setsStats.set(std::to_string(set), X01Statistics({.rounds = 40}));
    legsStats.set(std::to_string(set), std::move(legStats));
  }
  return X01Player({.name = "Player " + uid,
                    .uid = uid,
                    .gameScore = X01GameScore({.legsAndSetsLogs = std::move(logs)}),
                    .gameStatistics = X01GameStatistics(
                        {.setsStats = std::move(setsStats), .legsStats = std::move(legsStats)})});
}

// Times each run by itself. runs must be at least 1; with 51, sorted index 25 has 25 times on
// either side.
template <class F>
double medianMicros(int runs, F&& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  // The fixed seed repeats the same match on every run. Both players draw from this one generator,
  // so B's visits depend on A being built first.
  SeededRandom random(2024);
  // Best of 5 sets of best of 5 legs, played to the longest: 5 sets of 5 legs each.
  const X01Player a = playedPlayer("A", random, 5, 5);
  const X01Player b = playedPlayer("B", random, 5, 5);
  const X01Game game({.status = GameStatus::finished,
                      .participants = OrderedMap<std::string, IX01Participant>{{"A", a}, {"B", b}},
                      .winner = IX01Participant(a),
                      .settings = X01GameSettings({.sets = 5, .legs = 5, .winType = WinType::bestOf})});

  std::string json;
  // Encoding has to come first, since it leaves in json the text that the decodes read.
  const double encode = medianMicros(51, [&] { json = game.toJson(); });
  // Sums the participants, 2 for each decode and so 102 over 51 runs. Using the sum afterwards
  // keeps the decoded result needed.
  std::size_t legs = 0;
  const double decode = medianMicros(51, [&] { legs += X01Game::fromJson(json)->participants.size(); });
  if (legs == 0) return 1;
  std::printf("encode_us=%.0f decode_us=%.0f\n", encode, decode);
  return 0;
}
