/*
 * Opens URLs through Qt's desktop services and publishes itself through the registrar it is given;
 * an invalid URL or one without a scheme is refused before it reaches the desktop.
 */
#include "runner/desktop_url_launcher.h"

#include <QDesktopServices>
#include <memory>

namespace qv {

bool DesktopUrlLauncher::canLaunch(const QUrl& url) const { return url.isValid() && !url.scheme().isEmpty(); }

bool DesktopUrlLauncher::launch(const QUrl& url) { return canLaunch(url) && QDesktopServices::openUrl(url); }

void DesktopUrlLauncher::registerWith(plugins::PluginRegistrar& registrar) {
  registrar.publish(std::make_shared<DesktopUrlLauncher>());
}

}  // namespace qv
