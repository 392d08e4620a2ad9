#include "bench/repo/atc_bench.h"

#include <cstdio>
#include <string>
#include <vector>

#include "bench/repo/bench_timing.h"
#include "engines/atc/atc_rules.h"
#include "platform/objectstore/store.h"
#include "repositories/atc/atc_game_entity_mapper.h"
#include "repositories/atc/atc_games_repository.h"
#include "repositories/atc/atc_statistics_source.h"
#include "store/schema/entities.h"

namespace {

using namespace qv;
using bench::median;
using bench::timeMs;

// Two players, one dart per double on, first to `sets` sets of `legs` legs: the first hits two
// darts in three and wins every leg, the second hits one in three.
AtcGame playedMatch(std::int64_t sets, std::int64_t legs) {
  const AtcPlayer ann(AtcPlayer::Args{.name = "Ann"});
  const AtcPlayer bob(AtcPlayer::Args{.name = "Bob"});
  AtcGame game(AtcGame::Args{.status = GameStatus::onGoing,
                             .participants = OrderedMap<std::string, IAtcParticipant>{{ann->uid, IAtcParticipant(ann)},
                                                                                      {bob->uid, IAtcParticipant(bob)}},
                             .settings = AtcGameSettings(AtcGameSettings::Args{.sets = sets, .legs = legs})});
  for (int dart = 0; game->status == GameStatus::onGoing; ++dart) {
    const bool annThrows = game->currentParticipantId == ann->uid;
    game = throwDart(game, annThrows ? dart % 3 != 0 : dart % 3 == 0).game;
  }
  return game;
}

}  // namespace

int benchAtcGames(const std::shared_ptr<DatabaseHolderContract>& holder, const User& user) {
  int status = 0;
  objectstore::Store& store = *holder->store();
  AtcGamesRepositoryImpl games(holder);
  const AtcGame big = playedMatch(3, 3);
  std::vector<double> save;
  for (int i = 0; i < 15; ++i) {
    save.push_back(timeMs([&] {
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
        row.date = typical->date.addMicroseconds(std::int64_t{batch * 500 + i} * 60'000'000);
        store.box<AtcGameModel>().put(row);
      }
    });
  }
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
  const AtcStatisticsSource source(std::make_shared<const GetAtcGamesUseCase>(std::make_shared<AtcGamesRepositoryImpl>(holder)));
  for (int i = 0; i < 5; ++i) {
    stats.push_back(timeMs([&] {
      if (source.playerStats(user).result().rows.size() != 4) status = 1;
    }));
  }
  std::printf("atc_save_ms=%.2f atc_page_ms=%.1f atc_count_ms=%.2f atc_stats_ms=%.1f\n", median(save), median(page),
              median(count), median(stats));
  return status;
}
