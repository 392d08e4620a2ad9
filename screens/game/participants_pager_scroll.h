#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace qv {

// Where the participants pager may stand with `count` cards of `itemWidth`, two in view. An offset
// is the distance of the list's start edge from the first card's, whatever the layout direction.
struct ParticipantsPagerGeometry {
  int count = 0;
  double itemWidth = 0;
  int highlightedIndex = 0;

  double maxOffset() const;
  // The highlighted card; the first when the index names none.
  int shownIndex() const;
  // Whether the highlighted card is wholly in view at `offset` (within a pixel).
  bool highlightedInView(double offset) const;
  // The offset that shows the highlighted card: `offset` itself while it is in view and
  // `keepIfVisible`; else the highlighted card becomes the left one, except near the end.
  double targetOffset(double offset, bool keepIfVisible) const;
  // The offset on a card's edge nearest to `offset`.
  double snapped(double offset) const;
  // The offset that keeps the same first card in view after the cards were `oldItemWidth` wide.
  double resized(double offset, double oldItemWidth) const;
  // `steps` cards on from `offset` (negative: back), on a card's edge and within the list.
  double stepped(double offset, int steps) const;
};

// ParticipantsPagerGeometry for the pager's list, with the conversion between offsets and the
// list's contentX (which counts from the right in a mirrored layout) and the wheel's steps.
class ParticipantsPagerScroll : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
  Q_PROPERTY(double itemWidth READ itemWidth WRITE setItemWidth NOTIFY changed)
  Q_PROPERTY(int highlightedIndex READ highlightedIndex WRITE setHighlightedIndex NOTIFY changed)
  Q_PROPERTY(double viewWidth MEMBER viewWidth_ NOTIFY changed)
  Q_PROPERTY(bool rightToLeft MEMBER rightToLeft_ NOTIFY changed)

 public:
  using QObject::QObject;

  int count() const { return geometry_.count; }
  void setCount(int count);
  double itemWidth() const { return geometry_.itemWidth; }
  void setItemWidth(double width);
  int highlightedIndex() const { return geometry_.highlightedIndex; }
  void setHighlightedIndex(int index);

  Q_INVOKABLE double offsetOf(double contentX) const;
  Q_INVOKABLE double contentXOf(double offset) const;
  Q_INVOKABLE bool highlightedInView(double offset) const { return geometry_.highlightedInView(offset); }
  Q_INVOKABLE double targetOffset(double offset, bool keepIfVisible) const;
  // Whether the list at `offset` lies more than `threshold` away from `target`.
  Q_INVOKABLE bool drifted(double offset, double target, double threshold) const;
  Q_INVOKABLE double resized(double offset, double oldItemWidth) const {
    return geometry_.resized(offset, oldItemWidth);
  }
  Q_INVOKABLE double snapped(double offset) const { return geometry_.snapped(offset); }
  // The offset after a wheel turn of `angleDeltaX`, `angleDeltaY` (eighths of a degree): a card
  // per notch, turning down or right moving on; smaller turns add up until they make a notch.
  Q_INVOKABLE double wheeled(double offset, int angleDeltaX, int angleDeltaY);

 Q_SIGNALS:
  void changed();

 private:
  ParticipantsPagerGeometry geometry_;
  double viewWidth_ = 0;
  bool rightToLeft_ = false;
  int wheelRest_ = 0;
};

}  // namespace qv
