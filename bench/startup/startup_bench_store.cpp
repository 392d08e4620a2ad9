// Writes the start-up bench's store of a returning player: `games` typical X01 games (two players,
// first to 3 legs) with the app's single local user, into a new store in `dir`; with `stamped` 0 the
// games are saved as a revision before the game rows' stamp saved them.
//   startup_bench_store <dir> <games> <stamped>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/objectstore/store.h"
#include "repositories/x01/x01_game_writer.h"
#include "store/schema/store_model.h"
#include "tests/support/default_user.h"
#include "tests/support/unstamped_saves.h"
#include "tests/support/x01_game_builder.h"

int main(int argc, char** argv) {
  using namespace qv;
  if (argc != 4) return 2;
  const int games = std::atoi(argv[2]);
  const bool stamped = std::atoi(argv[3]) != 0;
  auto store = std::shared_ptr<objectstore::Store>(
      objectstore::Store::open(buildStoreModel(), {.directory = std::filesystem::path(argv[1])}));
  const User user = testing::putDefaultUser(*store);
  const testing::X01GameShape typical{.setsPlayed = 1, .legsPerSet = 4, .visitsPerLeg = 6};
  for (int first = 0; first < games; first += 500) {
    store->runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = first; i < games && i < first + 500; ++i) {
        testing::X01GameShape shape = typical;
        shape.dateMs += static_cast<std::int64_t>(i) * 60'000;
        const std::int64_t id =
            X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game(shape), user});
        if (!stamped) testing::clearRowsStamp<X01GameModel>(*store, id);
      }
    });
  }
  return 0;
}
