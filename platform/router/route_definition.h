#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace qv {

// What a route takes from the navigation call: a test of the extra's kind. Empty takes anything.
// Built from a class name (the extra must be a QObject inheriting it) or, typed, with of<T>()
// (the extra must hold exactly a T).
class ExtraKind {
 public:
  ExtraKind() = default;
  ExtraKind(const char* qobjectClass);  // NOLINT: a class name reads as the kind
  template <typename T>
  static ExtraKind of() {
    ExtraKind kind;
    kind.accepts_ = [](const QVariant& extra) { return extra.metaType() == QMetaType::fromType<T>(); };
    return kind;
  }

  bool accepts(const QVariant& extra) const { return !accepts_ || accepts_(extra); }

 private:
  std::function<bool(const QVariant&)> accepts_;
};

// A page's typed face: a QObject made from the accepted extra, handed to the page as the property
// `property` (a page declares it `required property <FaceType> <property>`). The entry owns the
// face; it is deleted after its page, with deleteLater.
struct PageFace {
  QString property;
  std::function<QObject*(const QVariant& extra)> make;
};

// One named route of the route tree. `path` is the route's own segment ("/" for the top
// route); its location is the parent's location joined with the segment. The router hands
// `page` (the page file's address), `pageProperties` (the frame's) and the page's inputs to
// whoever shows the page; it does not read them.
struct RouteDefinition {
  QString name;
  QString path;
  QString parent;  // the parent route's name; empty for the top route
  QString page;
  QVariantMap pageProperties;
  // When the extra is not of this kind, the entry shows the router's empty page.
  ExtraKind takes;
  // Initial properties of the page, next to its face.
  QVariantMap inputs;
  PageFace face;
};

// A dialog the router opens by name: its file, and the property its extra is handed as (none
// when empty).
struct DialogDefinition {
  QString name;
  QString page;
  QString input;
};

// What the router is configured with: the routes, each parent before its children and
// children in their order, and the page shown for an entry whose extra is of the wrong kind.
// A dialog without a definition shows the page named like it.
struct RouterConfig {
  std::vector<RouteDefinition> routes;
  QString emptyPage;
  std::vector<DialogDefinition> dialogs;
};

// One entry of the navigation stack: a page of a route, or a dialog above the pages.
struct RouteEntry {
  int id = 0;        // unique for the router's lifetime
  QString name;      // route name, or the dialog's name
  QString location;  // a dialog's is that of the page below it
  QString page;
  QVariantMap pageProperties;
  QVariant extra;
  bool dialog = false;
  QVariantMap inputs;  // the page's initial properties, its face among them
  std::shared_ptr<QObject> face;
};

}  // namespace qv
