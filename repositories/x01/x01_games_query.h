#pragma once

#include <cstdint>
#include <vector>

#include "domain/user.h"
#include "domain/x01_game.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/page_query.h"
#include "repositories/x01/x01_game_entity_mapper.h"

namespace qv {

// The argument records of the X01 games page and count, copied to the store's worker.
struct X01GamesPageArgs {
  PageQuery query;
  X01GameEntityMapper mapper;
  User user;
};
struct X01GamesCountArgs {
  CountQuery query;
  User user;
};

// The read-transaction bodies behind the X01 games page and count.
class X01GamesQuery {
 public:
  static std::vector<X01Game> findPageInTransaction(objectstore::Store& store, const X01GamesPageArgs& args);
  static std::int64_t countInTransaction(objectstore::Store& store, const X01GamesCountArgs& args);
};

}  // namespace qv
