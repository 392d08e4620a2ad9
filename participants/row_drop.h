#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>
#include <optional>
#include <span>

namespace qv {

// The place a dragged row of a list takes when let go: that of the row whose middle lies nearest the
// middle of the dragged card at the release point. `rowMiddles[i]` is the middle height of row i as
// laid out, in the list's coordinates (none for a row the list has not laid out, as a list view's row
// out of sight); the card's middle is in the same coordinates. `from` when no row is laid out.
int dropIndex(std::span<const std::optional<double>> rowMiddles, double droppedMiddle, int from);

// The drop for the screens: they pass the positions, this works out the place. UI thread only.
class RowDrop : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // As the function above, a row's middle a number in `rowMiddles` (anything else: not laid out).
  Q_INVOKABLE int dropIndex(const QVariantList& rowMiddles, qreal droppedMiddle, int from) const;
};

}  // namespace qv
