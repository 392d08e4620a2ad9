/*
 * Guards the model a store is opened with, in two ways. validateModel checks a schema against
 * itself: a first pass collects ids, uids and names, and a second resolves the references between
 * entities. StoredModel holds the ids, uids and types that data on disk was written with; parse
 * and serialize carry it to and from text, and merge compares a schema with it before adding the
 * schema's elements. The first broken rule ends the work with a ModelError.
 */
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "platform/objectstore/store_internal.h"

namespace qv::objectstore {
namespace detail {
namespace {

const char* const kModelFailed = "Model building failed";
// The code tells callers whether a schema breaks its own rules or contradicts the data on disk; a
// schema without entities gets 0 and another message.
constexpr int kInvalidModel = 1;
constexpr int kContradictsStored = 2;

[[noreturn]] void invalidModel(const std::string& detail) {
  throw ModelError(kModelFailed, kInvalidModel, detail);
}

}  // namespace

void validateModel(const StoreSchema& schema) {
  if (schema.entities.empty()) throw ModelError("failed to create model", 0, "the model has no entities");
  std::set<std::uint32_t> entityIds;
  std::set<std::uint64_t> uids;
  std::map<std::string, const EntitySchema*> byName;
  // Entities, properties, indexes and relations draw on one set of uids, so a property may not
  // reuse an entity's. The upper bound keeps a uid within a signed 64-bit integer.
  auto uniqueUid = [&](std::uint64_t uid, const std::string& what) {
    if (uid == 0 || uid > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      invalidModel(what + ": uid out of range");
    }
    if (!uids.insert(uid).second) invalidModel(what + ": uid " + std::to_string(uid) + " used twice");
  };
  std::set<std::uint32_t> indexIds, relationIds;
  for (const auto& e : schema.entities) {
    // Ids may have gaps and come in any order: with lastEntityId 5, the ids 4 and 2 pass, while 0
    // and 6 are refused.
    if (e.id.id == 0 || e.id.id > schema.lastEntityId.id) invalidModel(e.name + ": entity id out of range");
    if (!entityIds.insert(e.id.id).second) invalidModel(e.name + ": entity id used twice");
    if (e.name.empty() || !byName.emplace(e.name, &e).second)
      invalidModel("entity name empty or used twice: " + e.name);
    uniqueUid(e.id.uid, e.name);
    // Starting at 0 lets one comparison refuse a zero id, a repeated one and a wrong order: 1, 3,
    // 3 fails at the second 3.
    std::uint32_t previous = 0;
    for (const auto& p : e.properties) {
      const std::string what = e.name + "." + p.name;
      if (p.id.id <= previous || p.id.id > e.lastPropertyId.id)
        invalidModel(what + ": property id out of order or above lastPropertyId");
      previous = p.id.id;
      uniqueUid(p.id.uid, what);
      // The second pass dereferences relationTarget unchecked and relies on this test. Index ids
      // must be unique across the whole schema, not just within the entity.
      if (p.type == PropertyType::relation) {
        if (!p.relationTarget || !p.indexId) invalidModel(what + ": relation without target or index");
        if (p.indexId->id == 0 || p.indexId->id > schema.lastIndexId.id ||
            !indexIds.insert(p.indexId->id).second) {
          invalidModel(what + ": index id out of range or used twice");
        }
        uniqueUid(p.indexId->uid, what + " index");
      }
    }
    const PropertySchema* id = e.property(1);
    if (!id || id->type != PropertyType::int64 || (id->flags & PropertyFlags::id) == 0) {
      invalidModel(e.name + ": property 1 must be the long id with the id flag");
    }
    for (const auto& r : e.relations) {
      if (r.id.id == 0 || r.id.id > schema.lastRelationId.id || !relationIds.insert(r.id.id).second) {
        invalidModel(e.name + "." + r.name + ": relation id out of range or used twice");
      }
      uniqueUid(r.id.uid, e.name + "." + r.name);
    }
  }
  // References wait for this pass because an entity may name one that is declared after it.
  for (const auto& e : schema.entities) {
    for (const auto& p : e.properties) {
      if (p.type == PropertyType::relation && !byName.count(*p.relationTarget)) {
        invalidModel(e.name + "." + p.name + ": unknown target " + *p.relationTarget);
      }
    }
    for (const auto& r : e.relations) {
      auto t = std::find_if(schema.entities.begin(), schema.entities.end(),
                            [&](const EntitySchema& x) { return x.id == r.targetId; });
      if (t == schema.entities.end()) invalidModel(e.name + "." + r.name + ": unknown target entity");
    }
    for (const auto& b : e.backlinks) {
      auto s = byName.find(b.sourceEntity);
      if (s == byName.end()) invalidModel(e.name + "." + b.name + ": unknown source " + b.sourceEntity);
      const auto& src = *s->second;
      // A backlink may rest on either kind of link. Source field "author" matches a relation
      // property "authorId" that targets this entity, or a standalone relation "author" that does.
      const bool viaToOne =
          std::any_of(src.properties.begin(), src.properties.end(), [&](const PropertySchema& p) {
            return p.type == PropertyType::relation && p.name == b.sourceField + "Id" &&
                   *p.relationTarget == e.name;
          });
      const bool viaRelation =
          std::any_of(src.relations.begin(), src.relations.end(),
                      [&](const RelationSchema& r) { return r.name == b.sourceField && r.targetId == e.id; });
      if (!viaToOne && !viaRelation)
        invalidModel(e.name + "." + b.name + ": no source field " + b.sourceField);
    }
  }
}

// Reads word by word, so line breaks carry no meaning; a word that is no known kind is passed
// over. "E 3 900" stores uid 900 for entity 3, and a later entry for the same id replaces it.
// Empty text gives an empty model.
StoredModel StoredModel::parse(std::string_view text) {
  StoredModel m;
  std::istringstream in{std::string(text)};
  std::string kind;
  while (in >> kind) {
    if (kind == "E") {
      std::uint32_t id;
      std::uint64_t uid;
      in >> id >> uid;
      m.entities[id] = uid;
    } else if (kind == "P") {
      std::uint32_t e, p;
      std::uint64_t uid;
      int type;
      in >> e >> p >> uid >> type;
      m.properties[{e, p}] = {uid, type};
    } else if (kind == "R") {
      std::uint32_t id, target;
      std::uint64_t uid;
      in >> id >> uid >> target;
      m.relations[id] = {uid, target};
    }
  }
  return m;
}

// The maps are sorted, so equal models give equal text. The field order must match what parse
// reads.
std::string StoredModel::serialize() const {
  std::ostringstream out;
  for (const auto& [id, uid] : entities) out << "E " << id << ' ' << uid << '\n';
  for (const auto& [k, v] : properties)
    out << "P " << k.first << ' ' << k.second << ' ' << v.first << ' ' << v.second << '\n';
  for (const auto& [id, v] : relations) out << "R " << id << ' ' << v.first << ' ' << v.second << '\n';
  return out.str();
}

// Elements missing from the schema stay stored, so their ids remain tied to their old uids. Names
// are not compared, which lets a rename through. Elements merged before a contradiction stay
// merged.
void StoredModel::merge(const StoreSchema& schema) {
  auto contradiction = [](const std::string& detail) {
    throw ModelError(kModelFailed, kContradictsStored, detail);
  };
  for (const auto& e : schema.entities) {
    auto it = entities.find(e.id.id);
    if (it != entities.end() && it->second != e.id.uid) {
      contradiction("entity id " + std::to_string(e.id.id) + " (" + e.name + ") is stored with another uid");
    }
    entities[e.id.id] = e.id.uid;
    for (const auto& p : e.properties) {
      const auto key = std::make_pair(e.id.id, p.id.id);
      // The type is stored as its number, so renumbering PropertyType would make existing stores
      // contradict their own schema.
      const std::pair<std::uint64_t, int> value{p.id.uid, static_cast<int>(p.type)};
      auto pit = properties.find(key);
      if (pit != properties.end() && pit->second != value) {
        contradiction(e.name + "." + p.name + " (id " + std::to_string(p.id.id) +
                      ") is stored with another uid or type");
      }
      properties[key] = value;
    }
    for (const auto& r : e.relations) {
      const std::pair<std::uint64_t, std::uint32_t> value{r.id.uid, r.targetId.id};
      auto rit = relations.find(r.id.id);
      if (rit != relations.end() && rit->second != value) {
        contradiction("relation id " + std::to_string(r.id.id) + " (" + r.name +
                      ") is stored with another uid or target");
      }
      relations[r.id.id] = value;
    }
  }
}

}  // namespace detail
}  // namespace qv::objectstore
