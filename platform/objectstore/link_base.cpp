/*
 * Holds a link to a single store: attaching again to the same one is harmless, another is refused.
 */
#include "platform/objectstore/link_base.h"

#include "platform/objectstore/errors.h"

namespace qv::objectstore {
namespace {
const char* const kOtherStore = "Relation already attached to a different store";
}

void ToOneLinkBase::attach(Store& store) {
  if (store_ != nullptr && store_ != &store) throw ArgumentError("store", kOtherStore);
  store_ = &store;
}

void ToOneLinkBase::requireAttached() const {
  if (store_ == nullptr) {
    throw StateError(
        "ToOne relation field not initialized. Make sure attach(store) is called before using this.");
  }
}

// Only compares and leaves store_ as it was, so recording the store falls to the derived class's
// attach.
void ToManyLinkBase::checkStore(Store& store) const {
  if (store_ != nullptr && store_ != &store) throw ArgumentError("store", kOtherStore);
}

}  // namespace qv::objectstore
