#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::plugins {

// A native service of the host that the app library reaches through the registry.
class Plugin {
 public:
  virtual ~Plugin() = default;
};

// The registration slot of one plugin key: the plugin publishes itself here.
class PluginRegistrar {
 public:
  explicit PluginRegistrar(std::string key) : key_(std::move(key)) {}
  const std::string& key() const { return key_; }
  void publish(std::shared_ptr<Plugin> plugin) { plugin_ = std::move(plugin); }
  const std::shared_ptr<Plugin>& plugin() const { return plugin_; }

 private:
  std::string key_;
  std::shared_ptr<Plugin> plugin_;
};

// The host's native services, filled by the host before the app library's entry runs and read by
// the app library. Each plugin is known by its key; a key gets one registrar, in registration
// order. The documents-directory lookup lives here too. Owned by the host's main window, which
// makes it the current registry for its lifetime. UI thread only.
class PluginRegistry {
 public:
  using DocumentsDirectoryLookup = std::function<std::optional<QString>()>;

  PluginRegistry() = default;
  PluginRegistry(const PluginRegistry&) = delete;
  PluginRegistry& operator=(const PluginRegistry&) = delete;

  // Fails with std::logic_error when the key already has a registrar.
  PluginRegistrar& registrarForPlugin(std::string_view key);

  // Every key, in registration order.
  std::vector<std::string> keys() const;
  // The plugin published under `key`, or nullptr.
  std::shared_ptr<Plugin> plugin(std::string_view key) const;
  // The plugin of interface T (which names its key as T::kKey), or nullptr.
  template <typename T>
  std::shared_ptr<T> find() const {
    return std::dynamic_pointer_cast<T>(plugin(T::kKey));
  }

  void setDocumentsDirectoryLookup(DocumentsDirectoryLookup lookup) {
    documentsDirectory_ = std::move(lookup);
  }
  // The user's documents directory, or nothing when the platform has none.
  std::optional<QString> documentsDirectory() const;

  // The registry of the running host, or nullptr outside one.
  static PluginRegistry* current();
  static void setCurrent(PluginRegistry* registry);

 private:
  std::vector<std::unique_ptr<PluginRegistrar>> registrars_;
  DocumentsDirectoryLookup documentsDirectory_;
};

}  // namespace qv::plugins
