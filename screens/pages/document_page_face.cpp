/*
 * Keeps the document view on its own site and passes links that lead elsewhere to the callback
 * given at construction.
 */
#include "screens/pages/document_page_face.h"

#include "platform/logging/app_logger.h"

namespace qv {
namespace {

bool isWeb(const QUrl& url) {
  return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

int portOf(const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

}  // namespace

DocumentPageFace::DocumentPageFace(QUrl address, bool indicatorOnEveryLoad,
                                   std::function<void(const QUrl&)> openExternally, QObject* parent)
    : QObject(parent),
      address_(std::move(address)),
      indicatorOnEveryLoad_(indicatorOnEveryLoad),
      openExternally_(std::move(openExternally)) {}

// A document address that is not a web one allows nothing, not even itself. Host case is ignored,
// while a change from https to http is refused.
bool DocumentPageFace::allows(const QUrl& url) const {
  return isWeb(url) && isWeb(address_) && url.scheme() == address_.scheme() &&
         url.host().compare(address_.host(), Qt::CaseInsensitive) == 0 && portOf(url) == portOf(address_);
}

void DocumentPageFace::openExternally(const QUrl& url) const {
  if (isWeb(url) && openExternally_) openExternally_(url);
}

void DocumentPageFace::logLoadError(const QString& error) const {
  appLogger().error("The document page failed to load: " + error.toStdString());
}

}  // namespace qv
