/*
 * Turns the schema into lookup maps and reads stored names and ids against them. The constructor
 * fills the maps; listKind then parses a name with numberAfter and looks its number up, so a name
 * whose number the schema lacks gets no kind. The maps must therefore be complete before the first
 * listKind call.
 */
#include "platform/objectstore/recovery/recovery_context.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/objectstore/errors.h"
#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/stored_names.h"

namespace qv::objectstore::recovery {

std::uint64_t idOfBytes(std::span<const std::uint8_t> bytes) {
  std::uint64_t v = 0;
  // Copied rather than cast, since the bytes may be unaligned; the id is read in the machine's own
  // byte order.
  if (bytes.size() == sizeof(v)) std::memcpy(&v, bytes.data(), sizeof(v));
  return v;
}

std::optional<std::uint32_t> numberAfter(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const char* from = name.data() + prefix.size();
  const char* to = name.data() + name.size();
  std::uint32_t n = 0;
  const auto [end, ec] = std::from_chars(from, to, n);
  // With prefix "e", both "e12" and "e12.3" give 12, while "e12x", a bare "e" and a number too
  // large for 32 bits give none.
  if (ec != std::errc() || end == from || (end != to && *end != '.')) return std::nullopt;
  return n;
}

void fail(int rc, const std::string& what) {
  throw StorageError("store recovery failed", rc, what + ": " + mdb_strerror(rc));
}

// The options are kept by reference, so the caller's RecoveryOptions must outlive the context.
RecoveryContext::RecoveryContext(const StoreSchema& storeSchema,
                                 const std::filesystem::path& damagedDirectory,
                                 const std::filesystem::path& targetDirectory,
                                 const RecoveryOptions& recoveryOptions)
    : schema(storeSchema),
      damaged(damagedDirectory),
      target(targetDirectory),
      options(recoveryOptions),
      file(damagedDirectory),
      rowsOnly(recoveryOptions.listsFromRowsOnly.begin(), recoveryOptions.listsFromRowsOnly.end()) {
  // The pointers go into the context's own copy of the schema, not the caller's.
  for (const EntitySchema& e : schema.entities) {
    entityById[e.id.id] = &e;
    entityOfMark[entityMark(e.id.id)] = e.id.id;
    for (const RelationSchema& r : e.relations) relationEnds[r.id.id] = {e.id.id, r.targetId.id};
  }
}

// Rows "e<entity>", a link's list "i<entity>.<property>" (the ids of the entity's rows by the id
// they link to), the store's indexes "x<entity>...", and a relation's two sides "r<relation>"
// (targets by source) and "b<relation>" (sources by target).
std::optional<ListKind> RecoveryContext::listKind(const std::string& name) const {
  namespace stored = detail::stored;
  if (auto e = numberAfter(name, stored::kLinkList); e && entityById.count(*e)) {
    const auto dot = name.find('.');
    std::uint32_t p = 0;
    // numberAfter stopped at the dot, so the property number is parsed here: "i12.3" is property 3
    // of entity 12.
    if (dot == std::string::npos ||
        std::from_chars(name.data() + dot + 1, name.data() + name.size(), p).ec != std::errc())
      return std::nullopt;
    const PropertySchema* property = entityById.at(*e)->property(p);
    if (!property || property->type != PropertyType::relation) return std::nullopt;
    // When the link's target entity is named in listsFromRowsOnly, keepLost becomes false.
    const bool fromRows = property->relationTarget && rowsOnly.count(*property->relationTarget) > 0;
    return ListKind{*e, stored::kIdListFlags, false, !fromRows};
  }
  if (auto e = numberAfter(name, stored::kIndex); e && entityById.count(*e))
    return ListKind{*e, stored::kIndexFlags, false, false};
  // A forward side lists targets, so its ids belong to the second entity of the pair; the backward
  // side lists sources and takes the first.
  if (auto r = numberAfter(name, stored::kForward);
      r && relationEnds.count(*r) && name.find('.') == std::string::npos)
    return ListKind{relationEnds.at(*r).second, stored::kIdListFlags, true, true};
  if (auto r = numberAfter(name, stored::kBackward);
      r && relationEnds.count(*r) && name.find('.') == std::string::npos)
    return ListKind{relationEnds.at(*r).first, stored::kIdListFlags, true, true};
  return std::nullopt;
}

std::function<void(std::uint64_t, std::uint64_t)> RecoveryContext::progressFrom(double from,
                                                                                double share) const {
  // The callback holds this context's address and must not outlive it. With from 0.3 and share
  // 0.3, 50 pages of 100 report 0.45; a done beyond total is held at the end of the share.
  return [this, from, share](std::uint64_t done, std::uint64_t total) {
    if (options.progress && total > 0)
      options.progress(from + share * std::min(1.0, static_cast<double>(done) / static_cast<double>(total)));
  };
}

}  // namespace qv::objectstore::recovery
