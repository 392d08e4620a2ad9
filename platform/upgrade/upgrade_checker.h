#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace qv {

// Where the upgrade checker looks and what it compares with.
struct UpgradeOptions {
  QUrl lookupUrl;            // app-store lookup; empty: no lookup at all
  QUrl storeUrl;             // opened by update; empty: the lookup's own store address
  QString installedVersion;  // e.g. "1.0.24"
};

// The app's options: the configured lookup and store addresses and the app's version.
UpgradeOptions upgradeOptions();

// Asks the app-store lookup service once per run whether a newer version exists, and holds
// the answer for the upgrade prompt. The lookup answers as the store's lookup service does:
// {"results": [{"version": "1.0.25", "trackViewUrl": "https://..."}]}. Any failure (no
// address, network, status, odd JSON or version) is silent: no prompt. One checker per
// process (instance()); it never blocks: the lookup runs on the event loop. UI thread only.
// "ignore" is remembered in the app's settings under "ignored_upgrade_version".
class UpgradeChecker : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool available READ isAvailable NOTIFY changed)
  Q_PROPERTY(QString installedVersion READ installedVersion CONSTANT)
  Q_PROPERTY(QString storeVersion READ storeVersion NOTIFY changed)
  Q_PROPERTY(QUrl storeUrl READ storeUrl NOTIFY changed)

 public:
  // The process's checker, made with these options on the first call; later calls return the
  // same checker and ignore their arguments. It lives until its parent (or the caller) deletes it.
  static UpgradeChecker* instance(const UpgradeOptions& options, QObject* parent = nullptr);
  ~UpgradeChecker() override;

  // Starts the lookup; only the first call of a run does anything.
  Q_INVOKABLE void check();
  // The prompt's three answers; each hides the prompt.
  Q_INVOKABLE void later();
  Q_INVOKABLE void ignore();
  Q_INVOKABLE void update();

  bool isAvailable() const { return available_; }
  QString installedVersion() const { return options_.installedVersion; }
  QString storeVersion() const { return storeVersion_; }
  QUrl storeUrl() const { return storeUrl_; }

 signals:
  void changed();
  // A newer version than the installed one, not ignored, is in the store: show the prompt.
  void upgradeAvailable();
  // The user chose to update: open this address.
  void openStoreRequested(const QUrl& url);
  // The lookup has ended, whatever its outcome.
  void finished();

 private:
  UpgradeChecker(const UpgradeOptions& options, QObject* parent);
  void handle(QNetworkReply* reply);
  void hide();

  UpgradeOptions options_;
  QNetworkAccessManager* network_;
  bool started_ = false;
  bool available_ = false;
  QString storeVersion_;
  QUrl storeUrl_;
};

}  // namespace qv
