#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "domain/enums.h"
#include "domain/user.h"
#include "repositories/frame/page_query.h"

namespace qv::testing {

// A games repository's stored game by id, or an empty game with a failure when there is none.
template <class Repo>
auto loadStored(Repo& repository, std::int64_t id) {
  auto game = repository.findById(id).result();
  EXPECT_TRUE(game.has_value()) << id;
  return game.value_or(typename decltype(game)::value_type());
}

inline GridFilterCondition contains(std::string text, FilterOperator op = FilterOperator::or_) {
  return {FilterKind::contains, std::move(text), false, op};
}

// The shape of the i-th paged game: three mixes of kinds, three states, four dates (many games on
// the same one) and two name prefixes, one leg each.
template <class Shape>
Shape pagedGameShape(int i) {
  using Kind = typename decltype(Shape::kinds)::value_type;
  const std::vector<std::vector<Kind>> mixes = {
      {Kind::player, Kind::player}, {Kind::team, Kind::bot}, {Kind::bot, Kind::player}};
  const std::vector<GameStatus> statuses = {GameStatus::notStarted, GameStatus::onGoing,
                                            GameStatus::finished};
  Shape shape;
  shape.kinds = mixes[i % 3];
  shape.status = statuses[(i / 3) % 3];
  shape.setsPlayed = 1;
  shape.legsPerSet = 1;
  shape.dateMs = 1'700'000'000'000 + (i % 4) * 86'400'000;
  shape.namePrefix = i % 2 == 0 ? "Finn" : "Anna";
  return shape;
}

// Saves kPagedGames games made by `make(i)`, every fifth for `other`; answers `user`'s with their ids.
constexpr int kPagedGames = 36;
template <class Repo, class Make>
auto savePagedGames(Repo& repository, const User& user, const User& other, Make make) {
  std::vector<std::pair<std::int64_t, decltype(make(0))>> mine;
  for (int i = 0; i < kPagedGames; ++i) {
    const auto game = make(i);
    const User& owner = i % 5 == 4 ? other : user;
    const std::int64_t id = repository.save(game, owner).result();
    if (&owner == &user) mine.push_back({id, game});
  }
  return mine;
}

// A filter of the games list and which of the stored games it must find.
template <class Game>
struct PageCase {
  const char* name;
  FilterMap filters;
  std::function<bool(const Game&)> expected;
};

// For every case, in both date orders: the count is the number of `mine` the case expects, and pages
// of seven list each of those once, in date order.
template <class Repo, class Game>
void expectPagesAgree(Repo& repository, const User& user,
                      const std::vector<std::pair<std::int64_t, Game>>& mine,
                      const std::vector<PageCase<Game>>& cases) {
  for (const auto& c : cases) {
    for (int sortFlags : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (sortFlags ? " newest first" : " oldest first"));
      std::set<std::int64_t> expected;
      for (const auto& [id, game] : mine) {
        if (c.expected(game)) expected.insert(id);
      }
      const std::int64_t count = repository.count(CountQuery{sortFlags, c.filters}, user).result();
      EXPECT_EQ(count, static_cast<std::int64_t>(expected.size()));

      std::vector<std::int64_t> paged;
      std::int64_t previousDate = sortFlags ? INT64_MAX : INT64_MIN;
      for (std::int64_t offset = 0; offset < count + 7; offset += 7) {
        for (const auto& g :
             repository.findPage(PageQuery{sortFlags, c.filters, offset, 7}, user).result().games) {
          const std::int64_t date = g->date.millisecondsSinceEpoch();
          EXPECT_TRUE(sortFlags ? date <= previousDate : date >= previousDate);
          previousDate = date;
          paged.push_back(g->id);
        }
      }
      EXPECT_EQ(std::set<std::int64_t>(paged.begin(), paged.end()), expected);
      EXPECT_EQ(paged.size(), expected.size()) << "a game shown twice";
    }
  }
}

}  // namespace qv::testing
