/*
 * Sorts failures into damaged stored data and everything else, by the dynamic type of the
 * exception and, for store and repository errors, by its kind. The pointer overload unwraps the
 * exception and asks the reference overload, so both give the same answer.
 */
#include "repositories/frame/stored_damage.h"

#include "domain/value/mapping_error.h"
#include "platform/objectstore/errors.h"
#include "repositories/frame/repository_error.h"

namespace qv {

bool isStoredDataDamage(const std::exception& error) {
  if (const auto* store = dynamic_cast<const objectstore::StoreError*>(&error)) {
    return store->kind() == objectstore::StoreErrorKind::format ||
           store->kind() == objectstore::StoreErrorKind::range;
  }
  if (const auto* repository = dynamic_cast<const RepositoryError*>(&error)) {
    return repository->kind() == RepositoryErrorKind::format ||
           repository->kind() == RepositoryErrorKind::noElement ||
           repository->kind() == RepositoryErrorKind::damaged;
  }
  return dynamic_cast<const MappingError*>(&error) != nullptr;
}

bool isStoredDataDamage(const std::exception_ptr& error) {
  try {
    // Rethrowing a null pointer is undefined behaviour, so no error skips the throw and reads as
    // no damage.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return isStoredDataDamage(e);
  } catch (...) {
  }
  return false;
}

}  // namespace qv
