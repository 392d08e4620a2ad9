/*
 * Keeps plugin registrars in a plain list searched by key, and holds the pointer to the current
 * registry. A host takes a registrar for a key, publishes into it, and readers then look the
 * plugin up.
 */
#include "platform/plugins/plugin_registry.h"

#include <stdexcept>

namespace qv::plugins {
namespace {

// Returns a reference to the one static pointer, so current() and setCurrent() work on the same
// variable.
PluginRegistry*& currentRegistry() {
  static PluginRegistry* registry = nullptr;
  return registry;
}

}  // namespace

PluginRegistrar& PluginRegistry::registrarForPlugin(std::string_view key) {
  for (const auto& registrar : registrars_) {
    if (registrar->key() == key)
      throw std::logic_error("Plugin " + std::string(key) + " is already registered");
  }
  // Each registrar is a separate heap object, so references returned earlier survive growth of the
  // vector.
  registrars_.push_back(std::make_unique<PluginRegistrar>(std::string(key)));
  return *registrars_.back();
}

std::vector<std::string> PluginRegistry::keys() const {
  std::vector<std::string> keys;
  for (const auto& registrar : registrars_) keys.push_back(registrar->key());
  return keys;
}

std::shared_ptr<Plugin> PluginRegistry::plugin(std::string_view key) const {
  for (const auto& registrar : registrars_) {
    if (registrar->key() == key) return registrar->plugin();
  }
  return nullptr;
}

std::optional<QString> PluginRegistry::documentsDirectory() const {
  if (!documentsDirectory_) return std::nullopt;
  return documentsDirectory_();
}

PluginRegistry* PluginRegistry::current() { return currentRegistry(); }

void PluginRegistry::setCurrent(PluginRegistry* registry) { currentRegistry() = registry; }

}  // namespace qv::plugins
