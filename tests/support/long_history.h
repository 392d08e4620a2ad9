#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "domain/user.h"
#include "domain/value/uid.h"
#include "platform/objectstore/store.h"
#include "repositories/x01/x01_agg_stats_mapper.h"
#include "repositories/x01/x01_game_writer.h"
#include "tests/support/x01_game_builder.h"

namespace qv::testing {

// A player's history as the store keeps it for the list views: `games` finished X01 games of the
// user, one minute apart from `firstDateMs` on, game i between firsts[i % firsts.size()] and
// seconds[i % seconds.size()] (names; each name one player, with one uid and colour in all of its
// games), each written with its players' statistics rows, a thousand games to a write transaction.
struct LongHistory {
  std::vector<std::string> firsts;
  std::vector<std::string> seconds;
  int games = 2000;
  std::int64_t firstDateMs = 1'700'000'000'000;
};

// Numbered names: "<prefix>0000" and on.
inline std::vector<std::string> numberedNames(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string number = std::to_string(i);
    names.push_back(prefix + std::string(4 - std::min<std::size_t>(4, number.size()), '0') + number);
  }
  return names;
}

inline void writeLongHistory(objectstore::Store& store, const User& user, const LongHistory& history) {
  struct Known {
    std::string uid;
    Color color;
  };
  std::map<std::string, Known> known;
  const auto cast = [&](const std::string& name, const X01Player& made) {
    auto [at, fresh] = known.try_emplace(name);
    if (fresh) at->second = {generateUid(), made->color};
    return X01Player({.startedFirst = made->startedFirst,
                      .name = name,
                      .uid = at->second.uid,
                      .color = at->second.color,
                      .gameScore = made->gameScore,
                      .gameStatistics = made->gameStatistics});
  };
  const X01PlayerAggStatsMapper statistics;
  for (int first = 0; first < history.games; first += 1000) {
    store.runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = first; i < std::min(history.games, first + 1000); ++i) {
        const std::size_t n = static_cast<std::size_t>(i);
        const X01Game made = makeX01Game({.setsPlayed = 1,
                                          .legsPerSet = 1,
                                          .visitsPerLeg = 2,
                                          .dateMs = history.firstDateMs + std::int64_t{i} * 60'000});
        const std::vector<X01Player> players = {
            cast(history.firsts[n % history.firsts.size()], *made->participants.front().second.player()),
            cast(history.seconds[n % history.seconds.size()], *made->participants.back().second.player())};
        OrderedMap<std::string, IX01Participant> participants;
        for (const X01Player& p : players) participants.set(p->uid, p);
        const X01Game game = made.copyWith({.currentParticipantId = players[0]->uid,
                                            .viewParticipantId = players[0]->uid,
                                            .participants = participants,
                                            .winner = IX01Participant(players[1])});
        X01GameWriter::saveInTransaction(store, {{}, game, user});
        auto rows = statistics.toEntities(players, game, user);
        store.box<X01PlayerAggStatsModel>().putMany(rows);
      }
    });
  }
}

}  // namespace qv::testing
