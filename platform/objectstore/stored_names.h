// The names the store gives its databases and meta keys in the data file, and the flags it opens
// its lists with. Every data file holds them: they must never change, and every reader and writer
// of the file (the environment, the indexes, the recovery, the row counts) takes them from here.
#pragma once

#include <lmdb.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::objectstore::detail::stored {

inline constexpr std::string_view kMeta = "meta";  // the meta keys below, by name
inline constexpr std::string_view kModel = "model";
inline constexpr std::string_view kModelCopy = "model.copy";
inline constexpr std::string_view kIdentity = "store.id";  // the data file's identity
inline constexpr std::string_view kSequence = "seq:";      // + entity: the entity's last id
inline constexpr std::string_view kKept = "kept:";         // + name: a value a caller keeps (kept_values.h)

inline constexpr std::string_view kRows = "e";  // + entity: its rows by id
inline constexpr std::string_view kLinkList =
    "i";  // + entity "." property: ids of its rows by the id they link to
inline constexpr std::string_view kIndex = "x";     // + entity ...: one of the store's own indexes
inline constexpr std::string_view kForward = "r";   // + relation: targets by source
inline constexpr std::string_view kBackward = "b";  // + relation: sources by target

inline constexpr unsigned kRowsFlags = MDB_INTEGERKEY;
inline constexpr unsigned kIdListFlags = MDB_INTEGERKEY | MDB_DUPSORT | MDB_DUPFIXED | MDB_INTEGERDUP;
inline constexpr unsigned kIndexFlags = MDB_DUPSORT | MDB_DUPFIXED | MDB_INTEGERDUP;

// `prefix` and the number, as stored. (Built by append: GCC 12 at -O3 warns falsely on a literal
// plus std::to_string(n).)
inline std::string name(std::string_view prefix, std::uint32_t id) {
  return std::string(prefix).append(std::to_string(id));
}
inline std::string linkListName(std::uint32_t entity, std::uint32_t property) {
  return name(kLinkList, entity).append(".").append(std::to_string(property));
}

}  // namespace qv::objectstore::detail::stored
