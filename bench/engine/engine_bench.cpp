// One Around-the-clock dart with its statistics, midway through two players first to 3 sets of 3 legs;
// one Cricket round (three darts typed, the round booked, the turn advanced with its statistics); then one
// X01 visit applied, the turn advanced and the thrower's statistics recomputed, each in the middle of a
// long match. Prints medians, and the Cricket and X01 99th percentiles; X01 last.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engines/atc/atc_rules.h"
#include "engines/bot/play_cricket_bot_round.h"
#include "engines/cricket/cricket_round_rules.h"
#include "engines/cricket/cricket_turn.h"
#include "engines/x01/advance_x01_turn.h"
#include "engines/x01/apply_x01_visit.h"
#include "engines/x01/x01_game_rules.h"

namespace {

using namespace qv;

X01Game startMatch() {
  const auto settings =
      X01GameSettings(X01GameSettings::Args{.sets = 5, .legs = 5, .winType = WinType::bestOf});
  OrderedMap<std::string, IX01Participant> participants;
  const std::vector<IX01Participant> lineUp = {X01Player(X01Player::Args{.name = "A"}),
                                               X01Player(X01Player::Args{.name = "B"})};
  for (std::size_t i = 0; i < lineUp.size(); ++i) {
    // Only the first player gets true here. Each score starts from the settings' points, and the
    // uid is the key under which the participant is found.
    participants.set(lineUp[i].uid(), resetX01ParticipantForMatch(lineUp[i], i == 0, settings->points));
  }
  return X01Game(
      X01Game::Args{.status = GameStatus::onGoing, .participants = participants, .settings = settings});
}

// Turns a wanted score into one that fits the current thrower: if it would go past 0 or leave 1,
// the visit takes all that remains. With 41 left, 45 becomes 41; with 46 left, 45 becomes 46; with
// 501 left, 100 stays and leaves 401.
X01Score visitFor(const X01Game& game, std::int64_t wanted) {
  const std::int64_t remaining = remainingScoreOf(*currentX01Participant(game));
  const std::int64_t points = wanted > remaining || remaining - wanted == 1 ? remaining : wanted;
  return X01Score(X01Score::Args{.number = points, .remainingScoreNum = remaining - points});
}

// Applies the visit first, because the turn change takes the leg, set and match flags that come
// out of it. The caller's game is not reassigned, so the same position can be played from again
// and again.
X01Game play(const X01Game& game, const X01Score& visit) {
  const auto applied = ApplyX01Visit().call({.game = game, .score = visit});
  return AdvanceX01Turn()
      .call({.game = applied.game,
             .legWon = applied.legWon,
             .setWon = applied.setWon,
             .matchWon = applied.matchWon})
      .game;
}

double atcDartMedianMicros() {
  const AtcPlayer a(AtcPlayer::Args{.name = "A"});
  const AtcPlayer b(AtcPlayer::Args{.name = "B"});
  AtcGame game(
      AtcGame::Args{.status = GameStatus::onGoing,
                    .participants = OrderedMap<std::string, IAtcParticipant>{{a->uid, a}, {b->uid, b}},
                    .settings = AtcGameSettings(AtcGameSettings::Args{
                        .sets = 3, .legs = 3, .winType = WinType::firstTo, .oneDartPerDouble = false})});
  std::size_t dart = 0;
  // Stops only once the set and the leg are both at least 2 and the first player's target is at
  // least 10, so the measured dart has earlier legs behind it.
  while (game->settings->currentSet < 2 || game->settings->currentLeg < 2 ||
         game->participants.front().second.gameScore()->currentTarget < 10) {
    // dart counts the throws of both players together: A misses when it is a multiple of 4, B hits
    // when it is even.
    const bool hit = game->currentParticipantId == a->uid ? dart % 4 != 0 : dart % 2 == 0;
    game = throwDart(game, hit).game;
    ++dart;
  }
  std::vector<double> micros;
  for (int i = 0; i < 3000; ++i) {
    const auto start = std::chrono::steady_clock::now();
    // Each pass throws from the same game and drops the result, so the log does not grow between
    // samples.
    const AtcDartResult next = throwDart(game, true);
    const auto end = std::chrono::steady_clock::now();
    // Compared after the clock has stopped, so the check costs the sample nothing. A dart that
    // left the participants unchanged ends the whole bench.
    if (next.game->participants == game->participants) std::exit(1);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  return micros[micros.size() / 2];
}

// The darts must be typed into the game before the round is applied, and the round applied before
// the turn advances with its three flags. The parameter is a copy that is rebound at each step, so
// the caller's variable keeps its position.
CricketGame playCricket(CricketGame game, const std::vector<std::string>& darts) {
  for (const auto& text : darts) game = EditCricketTypedDarts().addDart(game, cricketDartOf(text));
  const auto applied = ApplyCricketRound().call(game);
  return AdvanceCricketTurn().call(applied.game, applied.legWon, applied.setWon, applied.matchWon);
}

void benchCricket() {
  const auto settings =
      CricketGameSettings(CricketGameSettings::Args{.sets = 5, .legs = 5, .winType = WinType::bestOf});
  const CricketPlayer a(CricketPlayer::Args{.startedFirst = true, .name = "A"});
  const CricketPlayer b(CricketPlayer::Args{.name = "B"});
  OrderedMap<std::string, ICricketParticipant> participants{{a->uid, a}, {b->uid, b}};
  CricketGame game(CricketGame::Args{.currentParticipantId = a->uid,
                                     .status = GameStatus::onGoing,
                                     .participants = participants,
                                     .settings = settings});
  const std::vector<std::vector<std::string>> pattern = {{"T20", "T19", "T18"},
                                                         {"T17", "MISS", "T16"},
                                                         {"T15", "Bull", "25"},
                                                         {"T14", "T13", "T12"},
                                                         {"T11", "T10", "MISS"}};
  std::size_t turn = 0;
  // A best of 5 takes three wins, so a set reaches its third leg and the match its third set
  // before either can end; the loop therefore stops inside a running match.
  while (game->settings->currentSet < 3 || game->settings->currentLeg < 3) {
    // Halving the turn gives two turns in a row the same darts: turns 0 and 1 take row 0, turns 2
    // and 3 row 1, and turns 10 and 11 row 0 again.
    game = playCricket(game, pattern[(turn++ / 2) % pattern.size()]);
  }
  // One more round, so that the measured one does not open the leg.
  game = playCricket(game, pattern[0]);
  const std::vector<std::string> round = {"T19", "20", "MISS"};
  std::vector<double> micros;
  for (int i = 0; i < 3000; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const CricketGame next = playCricket(game, round);
    const auto end = std::chrono::steady_clock::now();
    if (next->currentParticipantId == game->currentParticipantId) std::exit(1);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  // With 3000 sorted samples the median is index 1500 and the 99th percentile index 2970, which
  // leaves 29 slower samples above it.
  std::printf("cricket_visit_us=%.2f cricket_p99_us=%.2f\n", micros[micros.size() / 2],
              micros[micros.size() * 99 / 100]);
}

}  // namespace

int main() {
  std::printf("atc_dart_us=%.2f\n", atcDartMedianMicros());
  benchCricket();
  const std::vector<std::int64_t> pattern = {100, 60, 140, 45, 81, 26, 180, 57, 0, 95};
  X01Game game = startMatch();
  std::size_t turn = 0;
  while (game->settings->currentSet < 3 || game->settings->currentLeg < 3) {
    // visitFor reads the score of whoever is to throw now, so each visit has to be built from the
    // latest game, just before it is played.
    game = play(game, visitFor(game, pattern[turn++ % pattern.size()]));
  }
  game = play(game, visitFor(game, 60));  // a leg under way

  // Built once, outside the timing. Its remaining score fits only this position, which holds
  // because every pass below starts from the same game.
  const X01Score visit = visitFor(game, 45);
  std::vector<double> micros;
  for (int i = 0; i < 3000; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const X01Game next = play(game, visit);
    const auto end = std::chrono::steady_clock::now();
    // A visit that did not pass the turn on would have measured something else, so the bench fails
    // instead of printing a time.
    if (next->currentParticipantId == game->currentParticipantId) return 1;
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  std::printf("visits_before=%zu set=%lld leg=%lld\n", turn,
              static_cast<long long>(game->settings->currentSet),
              static_cast<long long>(game->settings->currentLeg));
  std::printf("visit_us=%.2f p99_us=%.2f\n", micros[micros.size() / 2], micros[micros.size() * 99 / 100]);
  return 0;
}
