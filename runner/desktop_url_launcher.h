#pragma once

#include "platform/plugins/native_plugins.h"

namespace qv {

// The URL launcher on the desktop: hands addresses to the desktop's default handlers.
class DesktopUrlLauncher final : public plugins::UrlLauncherPlugin {
 public:
  bool canLaunch(const QUrl& url) const override;
  bool launch(const QUrl& url) override;
  static void registerWith(plugins::PluginRegistrar& registrar);
};

}  // namespace qv
