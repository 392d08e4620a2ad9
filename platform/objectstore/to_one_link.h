#pragma once

#include <cstdint>
#include <memory>

#include "platform/objectstore/link_base.h"
#include "platform/objectstore/store.h"

namespace qv::objectstore {

enum class ToOneState { none, lazy, stored, unstored };

// A to-one member of an entity pointing at an object of U (which has an integer member `id`).
// States: none (id 0), lazy (an id, object not loaded), stored (object held, with its id), unstored
// (object held whose id is still 0; the owner's put stores it first). target() loads a lazy target on
// first access in the current (or a new read) transaction and keeps it, so the same object can be
// changed and put again; it yields nullptr for id 0 or an id that names no object. Loading needs the
// link to be attached (readers attach it); otherwise StateError. Copies share the held object.
template <class U>
class ToOneLink : public ToOneLinkBase {
 public:
  ToOneLink() = default;

  std::int64_t targetId() const override { return object_ ? static_cast<std::int64_t>(object_->id) : id_; }

  void setTargetId(std::int64_t id) override {
    if (object_ && static_cast<std::int64_t>(object_->id) == id && id != 0) return;
    object_.reset();
    id_ = id;
  }

  void setTarget(U object) { setTarget(std::make_shared<U>(std::move(object))); }
  void setTarget(std::shared_ptr<U> object) {
    object_ = std::move(object);
    id_ = object_ ? static_cast<std::int64_t>(object_->id) : 0;
  }
  void clear() {
    object_.reset();
    id_ = 0;
  }

  ToOneState state() const {
    if (object_) return object_->id == 0 ? ToOneState::unstored : ToOneState::stored;
    return id_ == 0 ? ToOneState::none : ToOneState::lazy;
  }

  U* target() {
    if (object_) return object_.get();
    if (id_ == 0) return nullptr;
    requireAttached();
    auto loaded = store_->box<U>().get(id_);
    if (!loaded) return nullptr;
    object_ = std::make_shared<U>(std::move(*loaded));
    return object_.get();
  }

  bool hasUnstoredTarget() const override { return object_ && object_->id == 0; }

  void putTarget(Store& store) override {
    store.box<U>().putInTransaction(*object_, PutMode::put);
    id_ = static_cast<std::int64_t>(object_->id);
  }

 private:
  std::shared_ptr<U> object_;
  std::int64_t id_ = 0;
};

}  // namespace qv::objectstore
