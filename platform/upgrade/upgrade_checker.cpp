/*
 * Looks up the store's version over HTTP, compares it with the installed one and keeps the outcome
 * for a prompt. check() sends the request, handle() judges the reply, and available_ turns true
 * only when the tests in handle() have passed. The prompt's answers all go through hide(), which
 * turns it false again while storeVersion_ and storeUrl_ keep their values.
 */
#include "platform/upgrade/upgrade_checker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>

#include "config/app_config.h"
#include "platform/logging/app_logger.h"
#include "platform/upgrade/app_version.h"

namespace qv {
namespace {

constexpr int kLookupTimeoutMs = 15000;
// A lookup answer is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxAnswerBytes = 1 << 20;
constexpr char kIgnoredVersionKey[] = "ignored_upgrade_version";

// Returned by reference, so that instance() can set the pointer and the destructor can clear it.
UpgradeChecker*& theChecker() {
  static UpgradeChecker* checker = nullptr;
  return checker;
}

bool isWebAddress(const QUrl& url) {
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

}  // namespace

UpgradeOptions upgradeOptions() {
  UpgradeOptions options;
  if (const QString lookup = QString::fromUtf8(config::kUpgradeLookupUrl); !lookup.isEmpty())
    options.lookupUrl = QUrl(lookup);
  if (const QString store = QString::fromUtf8(config::kUpgradeStoreUrl); !store.isEmpty())
    options.storeUrl = QUrl(store);
  options.installedVersion = QString::fromUtf8(config::kAppVersion);
  return options;
}

UpgradeChecker* UpgradeChecker::instance(const UpgradeOptions& options, QObject* parent) {
  if (!theChecker()) theChecker() = new UpgradeChecker(options, parent);
  return theChecker();
}

UpgradeChecker::UpgradeChecker(const UpgradeOptions& options, QObject* parent)
    : QObject(parent), options_(options), network_(new QNetworkAccessManager(this)) {}

UpgradeChecker::~UpgradeChecker() {
  // Without this, instance() would go on returning the deleted checker; now the next call makes a
  // new one.
  if (theChecker() == this) theChecker() = nullptr;
}

void UpgradeChecker::check() {
  if (started_) return;
  started_ = true;
  // Here finished() is emitted before check() returns, so listeners must be connected before the
  // call.
  if (!isWebAddress(options_.lookupUrl)) {
    Q_EMIT finished();
    return;
  }
  QNetworkRequest request(options_.lookupUrl);
  request.setTransferTimeout(kLookupTimeoutMs);
  QNetworkReply* reply = network_->get(request);
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    // The abort ends the reply with an error, so an oversized answer takes the same way out of
    // handle() as a network failure.
    if (received > kMaxAnswerBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    // Deletion waits for the event loop, so handle() can still read the reply.
    reply->deleteLater();
    handle(reply);
    Q_EMIT finished();
  });
}

void UpgradeChecker::handle(QNetworkReply* reply) {
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status != 200) {
    appLogger().info("Upgrade lookup skipped: no answer from the store");
    return;
  }
  // Each step yields an empty value when the JSON has another shape, so damaged text or an empty
  // "results" ends as an empty version, which compareVersions refuses.
  const QJsonObject result = QJsonDocument::fromJson(reply->read(kMaxAnswerBytes))
                                 .object()
                                 .value(QStringLiteral("results"))
                                 .toArray()
                                 .first()
                                 .toObject();
  const QString version = result.value(QStringLiteral("version")).toString();
  const auto order = compareVersions(version, options_.installedVersion);
  if (!order) {
    appLogger().info("Upgrade lookup skipped: the store's answer has no usable version");
    return;
  }
  if (*order <= 0) return;
  // The texts must match exactly: ignoring 1.0.25 does not silence 1.0.26.
  if (QSettings().value(QString::fromLatin1(kIgnoredVersionKey)).toString() == version) return;

  // Only a web address may be opened: the lookup's answer comes from outside.
  const QUrl store = !options_.storeUrl.isEmpty()
                         ? options_.storeUrl
                         : QUrl(result.value(QStringLiteral("trackViewUrl")).toString());
  if (!isWebAddress(store)) return;

  // Version and address are set before changed() goes out, as its listeners read them at once.
  storeVersion_ = version;
  storeUrl_ = store;
  available_ = true;
  Q_EMIT changed();
  Q_EMIT upgradeAvailable();
}

void UpgradeChecker::later() { hide(); }

void UpgradeChecker::ignore() {
  if (!storeVersion_.isEmpty()) QSettings().setValue(QString::fromLatin1(kIgnoredVersionKey), storeVersion_);
  hide();
}

void UpgradeChecker::update() {
  const QUrl url = storeUrl_;
  // hide() clears the flag, so it is read first; a second update() then opens nothing.
  const bool wasAvailable = available_;
  hide();
  if (wasAvailable) Q_EMIT openStoreRequested(url);
}

void UpgradeChecker::hide() {
  if (!available_) return;
  available_ = false;
  Q_EMIT changed();
}

}  // namespace qv
