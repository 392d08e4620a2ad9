#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

namespace qv {

// One configured web document (privacy policy, terms of use) and the rules of its view: the view
// stays on the document's origin (scheme, host and port); a link elsewhere opens in the system's
// browser; nothing else (local files, other schemes) is loaded. UI thread only.
class DocumentPageFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")
  Q_PROPERTY(QUrl address READ address CONSTANT)
  // The terms page shows its indicator on every page load; the privacy page only until the first
  // load starts.
  Q_PROPERTY(bool indicatorOnEveryLoad READ indicatorOnEveryLoad CONSTANT)

 public:
  DocumentPageFace(QUrl address, bool indicatorOnEveryLoad, std::function<void(const QUrl&)> openExternally,
                   QObject* parent = nullptr);

  QUrl address() const { return address_; }
  bool indicatorOnEveryLoad() const { return indicatorOnEveryLoad_; }

  // Whether the view may load `url`: http or https on the document's origin.
  Q_INVOKABLE bool allows(const QUrl& url) const;
  // A link the view does not follow: http and https addresses go to the system's browser.
  Q_INVOKABLE void openExternally(const QUrl& url) const;
  Q_INVOKABLE void logLoadError(const QString& error) const;

 private:
  QUrl address_;
  bool indicatorOnEveryLoad_;
  std::function<void(const QUrl&)> openExternally_;
};

}  // namespace qv
