/*
 * Checks the table of checkout routes against dart arithmetic and against the finish tables for
 * scores with three darts or fewer. Routes are turned into points by DartTextScorer, so the route
 * tests also depend on the scorer, which has its own test at the end. One set of scores without a
 * three-dart finish is shared by the tests and decides where a route must finish and where it may
 * only leave a rest.
 */
#include "engines/checkout/checkout_routes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engines/checkout/dart_text_scorer.h"
#include "engines/x01/x01_finish_tables.h"

namespace qv {
namespace {

const std::set<int> kNoThreeDartFinish = {159, 162, 163, 165, 166, 168, 169};

// A dart text the scorer does not know counts 0, so a misspelt dart in the table shows up as a
// wrong sum.
int routePoints(const CheckoutRoute& route) {
  DartTextScorer scorer;
  int sum = 0;
  for (const auto& dart : route.darts) sum += scorer.points(dart);
  return sum;
}

// Needs at least one dart, because back() is undefined on an empty vector.
bool endsOnDoubleOrBull(const CheckoutRoute& route) {
  const auto& last = route.darts.back();
  return last == "Bull" || (last.size() > 1 && last.front() == 'D');
}

TEST(CheckoutRoutes, EveryRouteAddsUpToItsKey) {
  for (int key = kCheckoutRoutesMinKey; key <= kCheckoutRoutesMaxKey; ++key) {
    SCOPED_TRACE(key);
    const CheckoutEntry* entry = checkoutRoutes(key);
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(entry->routes.empty());
    // A key has either finishing routes or set-ups, not a mixture of both.
    const bool onlySetUps = key > 170 || kNoThreeDartFinish.contains(key);
    for (const auto& route : entry->routes) {
      EXPECT_EQ(route.isSetUp(), onlySetUps);
      if (route.isSetUp()) {
        EXPECT_EQ(route.darts.size(), 3u);
        // For 169 the darts T20, T19 and 20 make 137 and leave 32, which adds up to the key again.
        EXPECT_EQ(routePoints(route) + *route.leaves, key);
        // A rest of 1 could not be finished, as the lowest double takes 2.
        EXPECT_GT(*route.leaves, 1);
      } else {
        EXPECT_GE(route.darts.size(), 1u);
        EXPECT_LE(route.darts.size(), 3u);
        EXPECT_EQ(routePoints(route), key);
        EXPECT_TRUE(endsOnDoubleOrBull(route));
      }
      // The route must find only itself in the list, which rules out duplicates.
      EXPECT_EQ(std::count(entry->routes.begin(), entry->routes.end(), route), 1);
    }
  }
  for (int key : {-5, 0, 1, 251, 1000}) EXPECT_EQ(checkoutRoutes(key), nullptr) << key;
}

TEST(CheckoutRoutes, ShortestRouteUsesTheFewestDartsPossible) {
  for (int key = 2; key <= 170; ++key) {
    SCOPED_TRACE(key);
    // These scores have only set-ups, which leave a rest and so say nothing about the darts needed
    // to finish.
    if (kNoThreeDartFinish.contains(key)) continue;
    const auto& routes = checkoutRoutes(key)->routes;
    // The shortest route need not come first in its entry, so the whole list is searched.
    const auto shortest = std::min_element(routes.begin(), routes.end(), [](const auto& a, const auto& b) {
      return a.darts.size() < b.darts.size();
    });
    EXPECT_EQ(static_cast<int>(shortest->darts.size()), minDartsToFinishByRemaining(key));
  }
}

TEST(CheckoutRoutes, TellingEntries) {
  struct Case {
    int key;
    bool isList;
    std::size_t count;
    CheckoutRoute first;
  };
  // The order of routes within an entry counts too: the first is compared here, and the second of
  // 169 and of 100 below.
  const std::vector<Case> cases = {
      {170, false, 1, {{"T20", "T20", "Bull"}, std::nullopt}},
      {169, true, 2, {{"T20", "T19", "20"}, 32}},
      {100, true, 2, {{"T20", "D20"}, std::nullopt}},
      {50, true, 4, {{"Bull"}, std::nullopt}},
      {41, true, 9, {{"9", "D16"}, std::nullopt}},
      {40, false, 1, {{"D20"}, std::nullopt}},
      {250, true, 2, {{"T20", "T20", "T20"}, 70}},
      {2, false, 1, {{"D1"}, std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const CheckoutEntry* entry = checkoutRoutes(c.key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->isList, c.isList);
    EXPECT_EQ(entry->routes.size(), c.count);
    EXPECT_EQ(entry->routes.front(), c.first);
  }
  EXPECT_EQ(checkoutRoutes(169)->routes[1], (CheckoutRoute{{"T20", "T20", "12"}, 37}));
  EXPECT_EQ(checkoutRoutes(100)->routes[1], (CheckoutRoute{{"Bull", "Bull"}, std::nullopt}));
}

// The rows of the finishing tables, described by score class rather than by the rule that computes them.
TEST(FinishTables, RowsByRemainingScore) {
  // Gives the fewest darts to finish and the most darts that can be thrown at a double. For 40
  // that is 1 and 3, as all three can go at D20; for 100 it is 2 and 2, as T20 comes first.
  auto expected = [](int r) -> std::pair<int, int> {
    if ((r % 2 == 0 && r <= 40) || r == 50) return {1, 3};
    // Three darts is still the table's minimum for these scores, but none of the darts can be at a
    // finishing double.
    if (kNoThreeDartFinish.contains(r)) return {3, 0};
    if (r <= 98 || r == 100 || r == 101 || r == 104 || r == 107 || r == 110) return {2, 2};
    return {3, 1};
  };
  for (int r = 2; r <= 170; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(minDartsToFinishByRemaining(r), expected(r).first);
    EXPECT_EQ(maxDartsAtDoubleByRemaining(r), expected(r).second);
  }
  for (int r : {-1, 0, 1, 171, 501}) {
    EXPECT_EQ(minDartsToFinishByRemaining(r), std::nullopt) << r;
    EXPECT_EQ(maxDartsAtDoubleByRemaining(r), std::nullopt) << r;
  }
}

TEST(FinishTables, ThreeDartTotals) {
  // Totals up to 180 that no three darts add up to. This differs from having no finish: 159 can be
  // thrown as T20, T20, T13, but not with a double last.
  const std::set<int> impossible = {163, 166, 169, 172, 173, 175, 176, 178, 179};
  for (int t = 0; t <= 185; ++t) EXPECT_EQ(isThreeDartTotal(t), t <= 180 && !impossible.contains(t)) << t;
  for (int r = 0; r <= 175; ++r) {
    EXPECT_EQ(isThreeDartFinish(r), r >= 2 && r <= 170 && !kNoThreeDartFinish.contains(r)) << r;
  }
}

TEST(DartTextScorer, PointsOfEveryForm) {
  // The forms in the last row are not valid darts and must give 0 rather than an error.
  const std::vector<std::pair<std::string, int>> cases = {
      {"T20", 60}, {"T1", 3}, {"D16", 32}, {"D25", 50}, {"S5", 5},    {"17", 17}, {"25", 25}, {"Bull", 50},
      {"MISS", 0}, {"0", 0},  {"", 0},     {"Tx", 0},   {"DBull", 0}, {"x7", 0},  {"7x", 0},
  };
  DartTextScorer scorer;
  for (const auto& [text, points] : cases) EXPECT_EQ(scorer.points(text), points) << text;
}

}  // namespace
}  // namespace qv
