#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

// One suggested way to play a remaining score: up to three dart texts ("T20", "D16", "25", "Bull", "7"). A
// checkout route ends on a double or the bull and adds up to its key; a set-up route has three darts and
// names the score they leave.
struct CheckoutRoute {
  std::vector<std::string> darts;
  std::optional<int> leaves;

  bool isSetUp() const { return leaves.has_value(); }
  // A set-up route counts its left score as a fourth element, so it never fits a visit.
  int elementCount() const { return static_cast<int>(darts.size()) + (leaves ? 1 : 0); }
  bool operator==(const CheckoutRoute&) const = default;
};

// The table entry of one remaining score: a single route, or a list of routes in the order shown and
// preferred (the first of equally good routes wins).
struct CheckoutEntry {
  bool isList = false;
  std::vector<CheckoutRoute> routes;
};

inline constexpr int kCheckoutRoutesMinKey = 2;
// Above this key the match screen shows that no outshot is available.
inline constexpr int kCheckoutRoutesMaxKey = 250;

// The constant route table for remaining scores 2 to 250; nullptr for any other score. Built once on first
// use; safe to call from any thread.
const CheckoutEntry* checkoutRoutes(int remaining);

}  // namespace qv
