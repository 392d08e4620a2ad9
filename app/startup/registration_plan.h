#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/locator/service_locator.h"

namespace qv {

// The rows the service blocks add, registered into a locator in the registration table's order
// (kRegistrationOrder) whatever order the blocks add them in. add…() throws LocatorError for a type
// the table does not list; registerInto() throws LocatorError (from the locator) for a type added
// twice. Records factories only: nothing is built until a lookup. UI thread only.
class RegistrationPlan {
 public:
  template <typename T>
  void addFactory(ServiceLocator::Factory<T> factory) {
    add(LocatorTypeName<T>::value,
        [factory = std::move(factory)](ServiceLocator& locator) { locator.registerFactory<T>(factory); });
  }

  template <typename T>
  void addLazySingleton(ServiceLocator::Factory<T> factory) {
    add(LocatorTypeName<T>::value,
        [factory = std::move(factory)](ServiceLocator& locator) { locator.registerLazySingleton<T>(factory); });
  }

  // A type built from nothing, a new one on every lookup.
  template <typename T>
  void addStateless() {
    addFactory<T>([](ServiceLocator&) { return std::make_shared<T>(); });
  }

  // A use case built from the one repository (or source) it runs on.
  template <typename UseCase, typename Repository>
  void addUseCase() {
    addFactory<UseCase>([](ServiceLocator& l) { return std::make_shared<UseCase>(l.get<Repository>()); });
  }

  void registerInto(ServiceLocator& locator) const;

 private:
  struct Row {
    std::size_t position;
    std::function<void(ServiceLocator&)> registerRow;
  };

  void add(std::string_view typeName, std::function<void(ServiceLocator&)> registerRow);

  std::vector<Row> rows_;
};

}  // namespace qv
