#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qv::objectstore {

class ToOneLinkBase;
class ToManyLinkBase;

// How a to-many member finds its objects.
enum class RelationKind {
  toMany,          // a standalone relation owned by this entity
  toOneBacklink,   // all source objects whose to-one property points at the owner
  toManyBacklink,  // all source objects whose standalone relation contains the owner
};

// The key of one to-many member: its kind, the owner's id, and the id of the standalone relation or
// (for toOneBacklink) of the source entity's to-one property, plus a getter from a source object to
// that to-one link. Built afresh by a binding's toManyLinks from the owner's current id.
struct RelationInfo {
  RelationKind kind = RelationKind::toMany;
  std::int64_t ownerId = 0;
  std::uint32_t propertyOrRelationId = 0;
  // Only for toOneBacklink: the source object (passed as void*) to its to-one link.
  std::function<ToOneLinkBase&(void*)> toOneGetter;

  static RelationInfo toMany(std::uint32_t relationId, std::int64_t ownerId) {
    return {RelationKind::toMany, ownerId, relationId, {}};
  }
  static RelationInfo toManyBacklink(std::uint32_t relationId, std::int64_t ownerId) {
    return {RelationKind::toManyBacklink, ownerId, relationId, {}};
  }
  // getter: e.g. [](PlayerModel& p) -> ToOneLinkBase& { return p.user; }
  template <class Source>
  static RelationInfo toOneBacklink(std::uint32_t sourcePropertyId, std::int64_t ownerId,
                                    ToOneLinkBase& (*getter)(Source&)) {
    return {RelationKind::toOneBacklink, ownerId, sourcePropertyId,
            [getter](void* source) -> ToOneLinkBase& { return getter(*static_cast<Source*>(source)); }};
  }

  friend bool operator==(const RelationInfo& a, const RelationInfo& b) {
    return a.kind == b.kind && a.ownerId == b.ownerId && a.propertyOrRelationId == b.propertyOrRelationId;
  }
};

// A binding's to-many members in their fixed order, each under its key.
using ToManyLinkMap = std::vector<std::pair<RelationInfo, ToManyLinkBase*>>;

}  // namespace qv::objectstore
