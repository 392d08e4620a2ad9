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

// A page of X01 games, and how many of the games it should have listed could not be read (damaged
// or unknown stored data); those are left out.
struct X01GamesPage {
  std::vector<X01Game> games;
  std::int64_t unreadable = 0;
};

// The read-transaction bodies behind the X01 games page and count.
class X01GamesQuery {
 public:
  static X01GamesPage findPageInTransaction(objectstore::Store& store, const X01GamesPageArgs& args);
  static std::int64_t countInTransaction(objectstore::Store& store, const X01GamesCountArgs& args);
};

}  // namespace qv
