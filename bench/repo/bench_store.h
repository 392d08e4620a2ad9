#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "bench/repo/bench_timing.h"
#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/page_query.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/default_user.h"

namespace qv::bench {

// A store of its own in a temporary folder with the default user; the folder goes with it.
struct BenchStore {
  std::filesystem::path dir;
  std::shared_ptr<objectstore::Store> store;
  std::shared_ptr<DatabaseHolder> holder = std::make_shared<DatabaseHolder>();
  User user;

  explicit BenchStore(const char* name, bool syncCommits = true)
      : dir(std::filesystem::temp_directory_path() / (name + generateUid())),
        store(objectstore::Store::open(buildStoreModel(), {.directory = dir, .syncCommits = syncCommits})),
        user(addDefaultUser(*store)) {
    holder->setStore(store);
  }
  ~BenchStore() {
    holder.reset();
    store.reset();
    std::filesystem::remove_all(dir);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

 private:
  static User addDefaultUser(objectstore::Store& store) { return testing::putDefaultUser(store); }
};

// Medians of a games repository's count of all the user's games (`total` expected) and of a page of
// 1000 from the 4001st on; a wrong result sets `status` to 1.
template <class Games>
std::pair<double, double> countAndPageMs(Games& games, const User& user, std::int64_t total, int& status) {
  std::vector<double> page, count;
  for (int i = 0; i < 15; ++i) {
    std::int64_t n = 0;
    count.push_back(timeMs([&] { n = games.count(CountQuery{1, {}}, user).result(); }));
    if (n != total) status = 1;
  }
  for (int i = 0; i < 7; ++i) {
    std::size_t rows = 0;
    page.push_back(timeMs([&] {
      rows = games.findPage(PageQuery{1, {}, 4000, 1000}, user).result().games.size();
    }));
    if (rows != 1000) status = 1;
  }
  return {median(count), median(page)};
}

}  // namespace qv::bench
