#pragma once

namespace qv {
namespace plugins {
class PluginRegistry;
}

// Registers the host's native services with `registry`, in their fixed order, each under its key;
// the object store's key gets a registrar and nothing else. Then sets the documents-directory
// lookup. Call once per registry, before the app library's entry runs.
void RegisterGeneratedPlugins(plugins::PluginRegistry& registry);

}  // namespace qv
