/*
 * Measures how long Around-the-clock games take to save, page, count and turn into statistics, and
 * whether games the statistics do not read slow them down. Matches are played dart by dart through
 * the rules, then copied in bulk straight into the store's box, so only the timed calls go through
 * the repository and the statistics source. Each timed call also checks its result, and a wrong
 * one turns the returned status to 1 while the run goes on. The checks rely on exact numbers of
 * stored games and players, so a change to the filling must be carried into them.
 */
#include "bench/repo/atc_bench.h"

#include <cstdio>
#include <string>
#include <vector>

#include "bench/repo/bench_store.h"
#include "bench/repo/bench_timing.h"
#include "engines/atc/atc_rules.h"
#include "platform/objectstore/store.h"
#include "repositories/atc/atc_game_entity_mapper.h"
#include "repositories/atc/atc_games_repository.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_statistics_source.h"
#include "repositories/cricket/cricket_game_writer.h"
#include "repositories/x01/x01_game_writer.h"
#include "store/schema/entities.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/x01_game_builder.h"

namespace {

using namespace qv;
using bench::median;
using bench::timeMs;

// Two players, one dart per double on, first to `sets` sets of `legs` legs: the first hits two
// darts in three and wins every leg, the second hits one in three.
AtcGame playedMatch(std::int64_t sets, std::int64_t legs) {
  const AtcPlayer ann(AtcPlayer::Args{.name = "Ann"});
  const AtcPlayer bob(AtcPlayer::Args{.name = "Bob"});
  AtcGame game(AtcGame::Args{
      .status = GameStatus::onGoing,
      .participants = OrderedMap<std::string, IAtcParticipant>{{ann->uid, IAtcParticipant(ann)},
                                                               {bob->uid, IAtcParticipant(bob)}},
      .settings = AtcGameSettings(AtcGameSettings::Args{.sets = sets, .legs = legs})});
  // dart runs on across both players, so who hits depends on the shared count: on dart 3 Ann would
  // miss and Bob would hit.
  for (int dart = 0; game->status == GameStatus::onGoing; ++dart) {
    const bool annThrows = game->currentParticipantId == ann->uid;
    game = throwDart(game, annThrows ? dart % 3 != 0 : dart % 3 == 0).game;
  }
  return game;
}

// Stores `count` copies of the game for the user, a minute apart from `first` on.
void addAtcGames(objectstore::Store& store, const AtcGame& game, const User& user, int first, int count) {
  const AtcGameEntityMapper mapper;
  store.runInTransaction(objectstore::TxMode::write, [&] {
    for (int i = first; i < first + count; ++i) {
      AtcGameModel row = mapper.toEntity(game, user);
      // The copies come from one game, so each row needs a uid of its own. The participants stay
      // the same in all of them.
      row.uid = generateUid();
      // The factor is one minute in microseconds. Widening i first matters: from i = 36 on, the
      // product no longer fits in 32 bits.
      row.date = game->date.addMicroseconds(std::int64_t{i} * 60'000'000);
      store.box<AtcGameModel>().put(row);
    }
  });
}

// A store holding the user's 500 Around-the-clock games beside `others` games the statistics do not
// read: X01 and Cricket games of the user and Around-the-clock games of another user, a third each.
struct AtcStatsStore {
  // Must stay declared before source, whose initializer reads bench.holder. Members are destroyed
  // in reverse, so source also goes before the store's folder is removed.
  bench::BenchStore bench;
  AtcStatisticsSource source{
      std::make_shared<const GetAtcGamesUseCase>(std::make_shared<AtcGamesRepositoryImpl>(bench.holder))};

  explicit AtcStatsStore(int others) : bench("repo_bench_atc_stats_") {
    objectstore::Store& store = *bench.store;
    UserModel otherRow({.uid = generateUid(), .name = "other_user"});
    store.runInTransaction(objectstore::TxMode::write, [&] { store.box<UserModel>().put(otherRow); });
    // Built after the put, because it reads the id of the stored row.
    const User other({.name = "other_user", .id = otherRow.id, .uid = otherRow.uid});
    const AtcGame typical = playedMatch(1, 1);
    // Half of the user's games go in before the unrelated ones and half after, so they do not lie
    // in one block.
    addAtcGames(store, typical, bench.user, 0, 250);
    store.runInTransaction(objectstore::TxMode::write, [&] {
      // Integer division drops the rest, and the other user's games make up for it: 1,000 gives
      // 333 X01, 333 Cricket and 334 Around-the-clock games.
      for (int i = 0; i < others / 3; ++i) {
        const std::int64_t date = 1'700'000'000'000 + std::int64_t{i} * 60'000;
        X01GameWriter::saveInTransaction(
            store,
            {{},
             testing::makeX01Game({.setsPlayed = 1, .legsPerSet = 4, .visitsPerLeg = 6, .dateMs = date}),
             bench.user});
        CricketGameWriter::saveInTransaction(
            store,
            {{},
             testing::makeCricketGame({.setsPlayed = 1, .legsPerSet = 4, .roundsPerLeg = 6, .dateMs = date}),
             bench.user});
      }
    });
    addAtcGames(store, typical, other, 0, others - 2 * (others / 3));
    addAtcGames(store, typical, bench.user, 250, 250);
  }
};

}  // namespace

int benchAtcStatsScaling() {
  int status = 0;
  AtcStatsStore small(1'000);
  AtcStatsStore large(10'000);
  std::vector<double> ms[2];
  for (int round = 0; round < 9; ++round) {
    for (int k = 0; k < 2; ++k) {
      // The order swaps every round: small then large in round 0, large then small in round 1.
      // Neither store always has the advantage of running second.
      AtcStatsStore& s = (round + k) % 2 == 0 ? small : large;
      const double t = timeMs([&] {
        const auto rows = s.source.playerStats(s.bench.user).result();
        // Two rows, because all copies share the players of one match. The other user's games have
        // those same players, so reading them by mistake would push the sum above 500.
        if (rows.rows.size() != 2 || rows.unreadable != 0) status = 1;
        for (const auto& [uid, row] : rows.rows) {
          std::size_t games = 0;
          for (const auto& [day, records] : row.aggregatedStatistics) games += records.size();
          if (games != 500) status = 1;
        }
      });
      ms[&s == &small ? 0 : 1].push_back(t);
    }
  }
  // Milliseconds times 1000 over 500 games: a median of 3 ms comes out as 6 us a game.
  std::printf("atc_stats_1k_ms=%.1f atc_stats_10k_ms=%.1f atc_stats_per_game_us=%.0f\n", median(ms[0]),
              median(ms[1]), median(ms[1]) * 1000.0 / 500);
  return status;
}

int benchAtcGames(const std::shared_ptr<DatabaseHolderContract>& holder, const User& user) {
  int status = 0;
  objectstore::Store& store = *holder->store();
  AtcGamesRepositoryImpl games(holder);
  const AtcGame big = playedMatch(3, 3);
  std::vector<double> save;
  for (int i = 0; i < 15; ++i) {
    save.push_back(timeMs([&] {
      // With id 0 every pass stores a further game instead of updating one; the expected total
      // below counts on all 15.
      if (games.save(big.copyWith({.id = 0}), user).result() == 0) status = 1;
    }));
  }

  // 10,000 typical games: two players, one leg; written in large transactions.
  const AtcGame typical = playedMatch(1, 1);
  const AtcGameEntityMapper mapper;
  for (int batch = 0; batch < 20; ++batch) {
    store.runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = 0; i < 500; ++i) {
        AtcGameModel row = mapper.toEntity(typical, user);
        row.uid = generateUid();
        // Numbers the games across batches: batch 3, i = 7 is game 1507, dated that many minutes
        // after the match.
        row.date = typical->date.addMicroseconds(std::int64_t{batch * 500 + i} * 60'000'000);
        store.box<AtcGameModel>().put(row);
      }
    });
  }
  // The bulk games plus the 15 timed saves. It holds only if the user had no Around-the-clock
  // games in this store before the call.
  const std::int64_t stored = 10'000 + 15;
  std::vector<double> page, count, stats;
  for (int i = 0; i < 15; ++i) {
    count.push_back(timeMs([&] {
      if (games.count(CountQuery{}, user).result() != stored) status = 1;
    }));
  }
  for (int i = 0; i < 7; ++i) {
    page.push_back(timeMs([&] {
      if (games.findPage(PageQuery{1, {}, 4000, 1000}, user).result().games.size() != 1000) status = 1;
    }));
  }
  const AtcStatisticsSource source(
      std::make_shared<const GetAtcGamesUseCase>(std::make_shared<AtcGamesRepositoryImpl>(holder)));
  for (int i = 0; i < 5; ++i) {
    stats.push_back(timeMs([&] {
      // Four rows, since the big and the typical match each created their own two players.
      if (source.playerStats(user).result().rows.size() != 4) status = 1;
    }));
  }
  std::printf("atc_save_ms=%.2f atc_page_ms=%.1f atc_count_ms=%.2f atc_stats_ms=%.1f\n", median(save),
              median(page), median(count), median(stats));
  return status;
}
