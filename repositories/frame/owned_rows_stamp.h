#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/objectstore/to_one_link.h"
#include "repositories/frame/entity_family.h"
#include "repositories/frame/repository_error.h"

namespace qv {

// The game row carries a stamp of the rows it owns, made at every save: how many rows of each
// entity there are below it. The game's own checks look within one participant at a time; a
// participant, a team member, a settings row or a statistics record lost altogether leaves rows
// that agree with each other, and only the stamp tells the game held more. A count per entity, one
// 64-bit sum of a hash of each (entity id, count): cheap to keep, and an entity that holds no rows
// adds nothing, so a kind of row added later leaves earlier stamps true.
//
// The stamp is a stored format, and every stamped game is read against it: the mix below with its
// constants, the key (entity id << 40) ^ count and the wrapping sum of the keys' mixes, the entity
// ids of the stored model, and what a game owns (the links each game's graph traits walk, a to-one
// link counting one row and a to-many its size) must never change. A change to any of them makes
// every stamped game read as damaged; StoredGamesReadBack reads a stamped store of earlier games.

namespace detail {

// The rows below a game, counted per entity id.
class OwnedRowCounts {
 public:
  void add(std::uint32_t entity, std::uint64_t rows) {
    if (entity >= counts_.size()) counts_.resize(entity + 1, 0);
    counts_[entity] += rows;
  }
  std::int64_t stamp() const {
    std::uint64_t sum = 0;
    for (std::size_t entity = 0; entity < counts_.size(); ++entity) {
      if (counts_[entity] != 0) sum += mix((static_cast<std::uint64_t>(entity) << 40) ^ counts_[entity]);
    }
    return std::bit_cast<std::int64_t>(sum);
  }

 private:
  // splitmix64's finaliser: every count lands far from its neighbours. Stored: must never change.
  static std::uint64_t mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  std::vector<std::uint64_t> counts_;
};

// Counts the rows below row. Written: a row linked by id only counts without being read (a save
// holds every row it rewrites). Read: a row counts only when it was read, so that one a link names
// but the store lost counts as lost.
template <class G, class Row>
void countOwnedRows(Row& row, bool read, OwnedRowCounts& counts) {
  forEachOwnedLink<G>(row, [&](auto& link) {
    using Link = std::remove_cvref_t<decltype(link)>;
    using U = LinkTargetOf<Link>;
    if constexpr (kIsToOneLink<Link>) {
      if (!read && !kOwnsRows<G, U>) {
        if (link.state() != objectstore::ToOneState::none) counts.add(U::kEntityId, 1);
      } else if (auto* target = link.target()) {
        counts.add(U::kEntityId, 1);
        if constexpr (kOwnsRows<G, U>) countOwnedRows<G>(*target, read, counts);
      }
    } else {
      counts.add(U::kEntityId, link.size());
      if constexpr (kOwnsRows<G, U>) {
        for (auto& child : link) countOwnedRows<G>(child, read, counts);
      }
    }
  });
}

}  // namespace detail

// Stamps the game row with the rows below it as they will be stored: called by a mapper once its
// graph is whole in memory (a new one, or a stored one rewritten).
template <class G, class Game>
void stampOwnedRows(Game& row) {
  detail::OwnedRowCounts counts;
  detail::countOwnedRows<G>(row, false, counts);
  row.rowsStamp = counts.stamp();
}

// The stamp of the rows read below a stored game: what a save of the same graph gives when every
// row its links name was read. Inside the row's transaction.
template <class G, class Game>
std::int64_t readOwnedRowsStamp(Game& row) {
  detail::OwnedRowCounts counts;
  detail::countOwnedRows<G>(row, true, counts);
  return counts.stamp();
}

// Throws RepositoryError(damaged) when the rows read below the game are not the ones it was saved
// with. A game stored before stamps holds none and is taken as it reads.
template <class G, class Game>
void checkOwnedRowsStamp(std::string_view game, Game& row) {
  if (!row.rowsStamp) return;
  if (readOwnedRowsStamp<G>(row) != *row.rowsStamp)
    throw RepositoryError(RepositoryErrorKind::damaged, "stored " + std::string(game) + " game " + row.uid +
                                                            ": its rows are not those it was saved with");
}

}  // namespace qv
