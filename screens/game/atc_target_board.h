#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <array>

#include "screens/game/atc_target_view.h"

namespace qv {

// The colours the board is drawn in: the shown participant's and the theme's.
struct AtcBoardColors {
  QColor participant;
  QColor outline;
  QColor surfaceHighest;
  QColor onSurfaceVariant;
};

// A stylised dartboard in a square of side `side` at the painter's origin: 20 at the top, the
// numbers clockwise in board order, the counting ring lit in each segment that is current, hit or
// missed, and the inner bull in the bull's colour. `doubles` lights the outer ring strongly,
// `trebles` the treble ring, neither the outer ring faintly.
void paintAtcTargetBoard(QPainter& painter, double side,
                         const std::array<AtcTargetMark, kAtcTargetCount>& marks, bool doubles, bool trebles,
                         const AtcBoardColors& colors);

// The board of the Around-the-clock match screen, drawn in the largest square that fits, centred.
// `marks` holds one AtcTargetMark per target in list order (1..20, then the bull).
class AtcTargetBoardItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(AtcTargetBoardCanvas)
  Q_PROPERTY(QVariantList marks MEMBER marks_ NOTIFY inputsChanged)
  Q_PROPERTY(bool doubles MEMBER doubles_ NOTIFY inputsChanged)
  Q_PROPERTY(bool trebles MEMBER trebles_ NOTIFY inputsChanged)
  Q_PROPERTY(QColor participantColor MEMBER participantColor_ NOTIFY inputsChanged)
  Q_PROPERTY(QColor outlineColor MEMBER outlineColor_ NOTIFY inputsChanged)
  Q_PROPERTY(QColor surfaceColor MEMBER surfaceColor_ NOTIFY inputsChanged)
  Q_PROPERTY(QColor textColor MEMBER textColor_ NOTIFY inputsChanged)

 public:
  explicit AtcTargetBoardItem(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void inputsChanged();

 private:
  QVariantList marks_;
  bool doubles_ = false;
  bool trebles_ = false;
  QColor participantColor_;
  QColor outlineColor_;
  QColor surfaceColor_;
  QColor textColor_;
};

}  // namespace qv
