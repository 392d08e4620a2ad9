#pragma once

#include <cstdint>

#include "platform/objectstore/relation_info.h"

namespace qv::objectstore {

class Store;

// Typeless face of a ToOneLink, through which the store reads target ids and stores unsaved targets
// during a put. The first attach records the store; attaching to a different store raises
// ArgumentError("store"). A link is used by one thread at a time, like the entity that holds it.
class ToOneLinkBase {
 public:
  virtual ~ToOneLinkBase() = default;

  // The target's id: 0 when there is no target or the target object is not stored yet.
  virtual std::int64_t targetId() const = 0;
  // 0 clears the link; any other id makes it point there (keeping a held object that has that id).
  virtual void setTargetId(std::int64_t id) = 0;

  void attach(Store& store);
  bool isAttached() const { return store_ != nullptr; }
  Store* attachedStore() const { return store_; }

  // Used by the store's put: true when the link holds an object whose id is still 0.
  virtual bool hasUnstoredTarget() const = 0;
  // Used by the store's put: stores the held object in the current write transaction.
  virtual void putTarget(Store& store) = 0;

 protected:
  ToOneLinkBase() = default;
  ToOneLinkBase(const ToOneLinkBase&) = default;
  ToOneLinkBase& operator=(const ToOneLinkBase&) = default;
  void requireAttached() const;

  Store* store_ = nullptr;
};

// Typeless face of a ToManyLink, through which the store attaches the list after a put and writes its
// pending additions and removals. Attaching to a different store raises ArgumentError("store").
class ToManyLinkBase {
 public:
  virtual ~ToManyLinkBase() = default;
  virtual void attach(const RelationInfo& info, Store& store) = 0;
  // Writes the pending changes in the current write transaction and forgets them.
  virtual void applyPendingChanges(Store& store) = 0;
  virtual bool hasPendingChanges() const = 0;

 protected:
  ToManyLinkBase() = default;
  ToManyLinkBase(const ToManyLinkBase&) = default;
  ToManyLinkBase& operator=(const ToManyLinkBase&) = default;
  void checkStore(Store& store) const;

  Store* store_ = nullptr;
};

}  // namespace qv::objectstore
