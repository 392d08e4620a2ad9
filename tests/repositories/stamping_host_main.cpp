// Opens the store in the folder given and stamps its games saved before the stamp of their rows, as
// the app does once its store is open, then prints "stamped=N damaged=M stopped=S". What the
// stamping's kill test runs in a process of its own and kills. A second argument sets the rest after
// each transaction, in multiples of the time it took (the app's by default).
//   quorvel_stamping_host <store folder> [rest]
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/objectstore/store.h"
#include "repositories/stamping/older_games_stamping.h"
#include "session/database_holder.h"
#include "store/schema/store_model.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  auto holder = std::make_shared<qv::DatabaseHolder>();
  holder->setStore(std::shared_ptr<qv::objectstore::Store>(
      qv::objectstore::Store::open(qv::buildStoreModel(), {.directory = argv[1]})));
  qv::OlderGamesStamping::Options options;
  if (argc == 3) options.restPerWork = std::atof(argv[2]);
  qv::OlderGamesStamping stamping(holder, options);
  const qv::StampingOutcome outcome = stamping.start().result();
  std::printf("stamped=%lld damaged=%lld stopped=%d\n", static_cast<long long>(outcome.stamped),
              static_cast<long long>(outcome.damaged), outcome.stopped ? 1 : 0);
  return 0;
}
