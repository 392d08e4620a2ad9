#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

// The stable name a type is registered under: its static kTypeName, or a specialisation of this
// trait for a type that cannot have one. Names are explicit so that lists and errors never show
// mangled names.
template <typename T>
struct LocatorTypeName {
  static constexpr std::string_view value = T::kTypeName;
};

enum class RegistrationKind { factory, lazySingleton };

struct Registration {
  std::string typeName;
  RegistrationKind kind;
  bool operator==(const Registration&) const = default;
};

// A duplicate registration, a lookup of an unregistered type, a cycle of dependencies, or a
// factory that built nothing. The message names the type.
class LocatorError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Everything the app is made of, obtained by type: each type is registered once, as a factory (a
// new instance on every lookup) or as a lazy singleton (built on its first lookup, then shared).
// Nothing is built at registration. A factory's own error reaches the caller of get() unchanged,
// and a singleton whose factory failed is tried again on the next lookup. reset() (and the
// destructor) drops the singletons in reverse order of creation; the app does that before the
// application object dies. UI thread only.
class ServiceLocator {
 public:
  template <typename T>
  using Factory = std::function<std::shared_ptr<T>(ServiceLocator&)>;

  ServiceLocator() = default;
  ServiceLocator(const ServiceLocator&) = delete;
  ServiceLocator& operator=(const ServiceLocator&) = delete;
  ~ServiceLocator();

  template <typename T>
  void registerFactory(Factory<T> factory) {
    add<T>(RegistrationKind::factory, std::move(factory));
  }

  template <typename T>
  void registerLazySingleton(Factory<T> factory) {
    add<T>(RegistrationKind::lazySingleton, std::move(factory));
  }

  template <typename T>
  std::shared_ptr<T> get() {
    return std::static_pointer_cast<T>(getErased(LocatorTypeName<T>::value, typeid(T)));
  }

  template <typename T>
  bool isRegistered() const {
    return entries_.contains(std::string(LocatorTypeName<T>::value));
  }

  // Every registration, in registration order.
  const std::vector<Registration>& registrations() const { return order_; }

  void reset();

 private:
  using ErasedFactory = std::function<std::shared_ptr<void>(ServiceLocator&)>;

  struct Entry {
    std::type_index type;
    RegistrationKind kind;
    ErasedFactory factory;
    std::shared_ptr<void> instance;
    bool building = false;
  };

  template <typename T>
  void add(RegistrationKind kind, Factory<T> factory) {
    addErased(LocatorTypeName<T>::value, typeid(T), kind,
              [factory = std::move(factory)](ServiceLocator& locator) -> std::shared_ptr<void> {
                return factory(locator);
              });
  }

  void addErased(std::string_view name, std::type_index type, RegistrationKind kind, ErasedFactory factory);
  std::shared_ptr<void> getErased(std::string_view name, std::type_index type);

  std::unordered_map<std::string, Entry> entries_;
  std::vector<Registration> order_;
  std::vector<std::string> created_;
};

// The app's one locator, filled at start-up.
ServiceLocator& serviceLocator();

}  // namespace qv
