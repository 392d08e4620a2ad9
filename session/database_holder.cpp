/*
 * Guards two write-once pointers with one mutex, so that no other thread can come between a
 * setter's check and its assignment. Getters and setters take the lock first and then share two
 * helpers. These turn a wrong order of calls into an exception that names the field.
 */
#include "session/database_holder.h"

#include <string>
#include <utility>

namespace qv {
namespace {

template <typename T>
std::shared_ptr<T> read(const std::shared_ptr<T>& field, std::string_view name) {
  if (!field) throw FieldNotInitializedError("Field '" + std::string(name) + "' has not been initialized.");
  // Returned as a copy, so the caller shares ownership and can use the object after the lock is
  // released.
  return field;
}

template <typename T>
void assignOnce(std::shared_ptr<T>& field, std::shared_ptr<T> value, std::string_view name) {
  if (field)
    throw FieldAlreadyInitializedError("Field '" + std::string(name) + "' has already been initialized.");
  // An empty pointer is what marks a field as unset, so null cannot be stored as a value.
  if (!value) throw std::invalid_argument("Field '" + std::string(name) + "' cannot be set to nothing.");
  field = std::move(value);
}

}  // namespace

std::shared_ptr<objectstore::Store> DatabaseHolder::store() const {
  std::lock_guard lock(mutex_);
  return read(store_, "store");
}

void DatabaseHolder::setStore(std::shared_ptr<objectstore::Store> store) {
  std::lock_guard lock(mutex_);
  assignOnce(store_, std::move(store), "store");
}

std::shared_ptr<objectstore::SyncClient> DatabaseHolder::syncClient() const {
  std::lock_guard lock(mutex_);
  return read(syncClient_, "syncClient");
}

void DatabaseHolder::setSyncClient(std::shared_ptr<objectstore::SyncClient> client) {
  std::lock_guard lock(mutex_);
  assignOnce(syncClient_, std::move(client), "syncClient");
}

}  // namespace qv
