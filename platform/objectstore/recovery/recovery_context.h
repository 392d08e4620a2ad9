// What the steps of one recovery share, and the few rules of the stored names they read by.
#pragma once

#include <lmdb.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/objectstore/data_file_check.h"
#include "platform/objectstore/store_recovery.h"
#include "platform/objectstore/store_schema.h"

namespace qv::objectstore::recovery {

// An id no row ever takes: a list entry naming it marks its owner as damaged.
inline constexpr std::uint64_t kNoRow = static_cast<std::uint64_t>(kLostRowId);

// An 8-byte id as stored; 0 when the bytes are of another size.
std::uint64_t idOfBytes(std::span<const std::uint8_t> bytes);

// The number after `prefix` in a stored name ("e12" -> 12), up to the first '.'.
std::optional<std::uint32_t> numberAfter(std::string_view name, std::string_view prefix);

// StorageError("store recovery failed") for an LMDB code met writing the new store.
[[noreturn]] void fail(int rc, const std::string& what);

// A list of the damaged store: which entity's ids it holds, and whether an entry naming a lost row
// stays in the new store.
struct ListKind {
  std::uint32_t valueEntity = 0;
  unsigned flags = 0;
  bool relation = false;  // a relation side: kept whole, the rows make none of its entries
  bool keepLost = false;
};

// A relation's pairs as each of its sides lists them (source, target), and the ids each side lists
// anything under.
struct RelationSides {
  std::set<std::pair<std::uint64_t, std::uint64_t>> forward, backward;
  std::set<std::uint64_t> sources, targets;
};

// One recovery: the damaged file, opened once (its headers, page size and newest commit worked out
// on opening), what the schema says each stored name holds, the report being made, and what each
// step finds for the steps after it. Lives on the recovering thread for one recoverStore.
struct RecoveryContext {
  RecoveryContext(const StoreSchema& schema, const std::filesystem::path& damaged,
                  const std::filesystem::path& target, const RecoveryOptions& options);

  const StoreSchema schema;
  const std::filesystem::path damaged;
  const std::filesystem::path target;
  const RecoveryOptions& options;
  const detail::DamagedDataFile file;
  std::map<std::uint32_t, const EntitySchema*> entityById;
  std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> relationEnds;  // source, target
  std::map<std::uint32_t, std::uint32_t> entityOfMark;                            // by a row check's mark
  std::set<std::string> rowsOnly;  // entities whose lists are made from the rows alone

  RecoveryReport report;
  std::optional<detail::SalvageCounts> walk;  // the trees' walk; none when no header is left
  std::optional<std::string> identity;        // of the damaged file, when its meta tree was read
  bool sequencesRead = false;
  std::map<std::uint32_t, std::uint64_t> sequences;      // by entity, as the damaged file keeps them
  std::map<std::uint32_t, std::uint64_t> highestListed;  // by entity, the highest id a list names
  std::set<std::string> damagedLists;                    // trees the list walk left pages of out
  std::map<std::uint32_t, RelationSides> sides;          // by relation

  // What a stored name of a list holds; none for a name that is no list of the schema.
  std::optional<ListKind> listKind(const std::string& name) const;
  // A progress callback for a reader, mapping its pages read onto [from, from + share].
  std::function<void(std::uint64_t, std::uint64_t)> progressFrom(double from, double share) const;
};

}  // namespace qv::objectstore::recovery
