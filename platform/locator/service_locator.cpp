/*
 * Keeps a map from type name to factory and builds objects on request. A factory receives the
 * locator and may look up its own dependencies, so getErased() can be re-entered while an outer
 * build is running.
 */
#include "platform/locator/service_locator.h"

namespace qv {
namespace {

std::string message(std::string_view name, std::string_view what) {
  return "ServiceLocator: " + std::string(name) + " " + std::string(what);
}

}  // namespace

ServiceLocator::~ServiceLocator() { reset(); }

void ServiceLocator::addErased(std::string_view name, std::type_index type, RegistrationKind kind,
                               ErasedFactory factory) {
  // try_emplace leaves an existing entry untouched, so a duplicate throws without changing the map
  // or order_.
  auto [it, inserted] = entries_.try_emplace(std::string(name), Entry{type, kind, std::move(factory)});
  if (!inserted) throw LocatorError(message(name, "is already registered"));
  order_.push_back({std::string(name), kind});
}

std::shared_ptr<void> ServiceLocator::getErased(std::string_view name, std::type_index type) {
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) throw LocatorError(message(name, "is not registered"));
  Entry& entry = it->second;
  // get() casts the result statically, so two types sharing one name must be stopped here.
  if (entry.type != type)
    throw LocatorError(message(name, "is registered for another type of the same name"));
  if (entry.instance) return entry.instance;
  if (entry.building) throw LocatorError(message(name, "depends on itself"));

  // Marks the build in progress: if A needs B and B needs A, the second lookup of A finds the flag
  // set.
  entry.building = true;
  std::shared_ptr<void> instance;
  try {
    instance = entry.factory(*this);
  } catch (...) {
    entry.building = false;
    throw;
  }
  entry.building = false;
  if (!instance) throw LocatorError(message(name, "was built as nothing by its factory"));
  if (entry.kind == RegistrationKind::lazySingleton) {
    entry.instance = instance;
    // Recorded after the factory returns, so dependencies built inside it come earlier and reset()
    // releases them later.
    created_.emplace_back(name);
  }
  return instance;
}

void ServiceLocator::reset() {
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) entries_.at(*it).instance.reset();
  created_.clear();
  entries_.clear();
  order_.clear();
}

ServiceLocator& serviceLocator() {
  static ServiceLocator locator;
  return locator;
}

}  // namespace qv
