/*
 * Draws a dartboard whose segments show the state of each target, and hosts it as a Qt Quick item.
 * QML writes the item's properties, a change emits inputsChanged, that signal requests a repaint,
 * and paint() turns the variant list into a fixed array before calling the free painting function.
 * That function keeps nothing between calls and works from its arguments alone. Its layers go down
 * in a fixed order: disc, segments with their numbers, ring outlines, then the bull.
 */
#include "screens/game/atc_target_board.h"

#include <QFont>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace qv {
namespace {

// Indexed by the segment's position clockwise from the top, so position 1 holds the number 1, just
// right of the 20.
constexpr std::array<int, 20> kBoardOrder{20, 1,  18, 4,  13, 6,  10, 15, 2,  17,
                                          3,  19, 7,  16, 8,  11, 14, 9,  12, 5};
constexpr double kPi = std::numbers::pi;
constexpr double kSpan = kPi / 10;
const QColor kHitGreen(0x4C, 0xAF, 0x50);
const QColor kMissRed(0xF4, 0x43, 0x36);

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 drawn with
// opacity 0.3 ends at 0.15.
QColor withOpacity(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
  return color;
}

// Since y grows downwards, a larger angle turns clockwise on screen and -pi/2 points to the top.
QPointF pointAt(QPointF centre, double radius, double angle) {
  return {centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle)};
}

// Degrees as QPainterPath counts them: anticlockwise on screen.
double pathDegrees(double radians) { return -radians * 180 / kPi; }

void circle(QPainter& painter, QPointF centre, double radius) { painter.drawEllipse(centre, radius, radius); }

}  // namespace

void paintAtcTargetBoard(QPainter& painter, double side,
                         const std::array<AtcTargetMark, kAtcTargetCount>& marks, bool doubles, bool trebles,
                         const AtcBoardColors& colors) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QPointF c(side / 2, side / 2);
  // For a side of 200 this gives 97: the disc ends at 0.88 r, about 85, and the numbers are
  // centred at 0.94 r, about 91.
  const double r = 0.97 * side / 2;
  const QPen line(withOpacity(colors.outline, 0.3), 1.2);
  const QColor base = withOpacity(colors.surfaceHighest, 0.15);
  auto stateColor = [&](AtcTargetMark mark) -> std::optional<QColor> {
    switch (mark) {
      case AtcTargetMark::current:
        return colors.participant;
      case AtcTargetMark::hit:
        return kHitGreen;
      case AtcTargetMark::missed:
        return kMissRed;
      // Neutral has no colour, which leaves the segment unfilled and its number in the muted text
      // colour.
      default:
        return std::nullopt;
    }
  };

  painter.setPen(Qt::NoPen);
  painter.setBrush(base);
  circle(painter, c, 0.88 * r);
  painter.setPen(line);
  painter.setBrush(Qt::NoBrush);
  circle(painter, c, 0.88 * r);

  const bool strongRing = doubles || trebles;
  // Trebles alone move the lit band inwards to the treble ring. With both flags set doubles win,
  // and with neither the outer ring is lit at the fainter opacity.
  const double ringOuter = (!doubles && trebles ? 0.58 : 0.88) * r;
  const double ringInner = (!doubles && trebles ? 0.52 : 0.82) * r;
  for (int k = 0; k < 20; ++k) {
    const int number = kBoardOrder[static_cast<std::size_t>(k)];
    const AtcTargetMark mark = marks[static_cast<std::size_t>(number - 1)];
    // Half a segment is taken off, so that position 0 runs from -99 to -81 degrees and its number
    // sits exactly at the top.
    const double start = k * kSpan - (kPi / 2 + kPi / 20);
    const auto color = stateColor(mark);
    if (color) {
      const double wedgeOpacity = mark == AtcTargetMark::current ? 0.2 : 0.1;
      QPainterPath wedge(c);
      wedge.arcTo(QRectF(c.x() - 0.88 * r, c.y() - 0.88 * r, 1.76 * r, 1.76 * r), pathDegrees(start),
                  pathDegrees(kSpan));
      wedge.closeSubpath();
      painter.fillPath(wedge, withOpacity(*color, wedgeOpacity));

      // The outer arc runs forwards and the inner one back from the end angle, so closing the path
      // encloses just the strip between them. arcMoveTo keeps a stray line from the path's origin
      // out of the shape.
      QPainterPath band;
      band.arcMoveTo(QRectF(c.x() - ringOuter, c.y() - ringOuter, 2 * ringOuter, 2 * ringOuter),
                     pathDegrees(start));
      band.arcTo(QRectF(c.x() - ringOuter, c.y() - ringOuter, 2 * ringOuter, 2 * ringOuter),
                 pathDegrees(start), pathDegrees(kSpan));
      band.arcTo(QRectF(c.x() - ringInner, c.y() - ringInner, 2 * ringInner, 2 * ringInner),
                 pathDegrees(start + kSpan), -pathDegrees(kSpan));
      band.closeSubpath();
      painter.fillPath(band, withOpacity(*color, strongRing ? 0.75 : 0.45));
    }
    // Drawing the number changes the pen, so the line pen has to be set again in each pass.
    painter.setPen(line);
    painter.drawLine(c, pointAt(c, 0.88 * r, start));

    QFont font = painter.font();
    font.setPixelSize(mark == AtcTargetMark::current ? 20 : 16);
    font.setWeight(mark == AtcTargetMark::current ? QFont::Black : QFont::Bold);
    painter.setFont(font);
    painter.setPen(color ? *color : withOpacity(colors.onSurfaceVariant, 0.7));
    const QPointF at = pointAt(c, 0.94 * r, start + kSpan / 2);
    painter.drawText(QRectF(at.x() - 20, at.y() - 14, 40, 28), Qt::AlignCenter, QString::number(number));
  }

  // The rings are outlined after the fills so that the translucent bands do not tint them.
  painter.setPen(line);
  painter.setBrush(Qt::NoBrush);
  for (double radius : {0.82, 0.58, 0.52, 0.15, 0.07}) circle(painter, c, radius * r);

  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(colors.surfaceHighest, 0.25));
  circle(painter, c, 0.15 * r);
  const auto bull = stateColor(marks[kAtcTargetCount - 1]);
  painter.setBrush(bull ? *bull : withOpacity(colors.surfaceHighest, 0.45));
  circle(painter, c, 0.07 * r);
  painter.restore();
}

AtcTargetBoardItem::AtcTargetBoardItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // Painted items keep their last image until update() is called, so a property that does not
  // notify inputsChanged would leave the board stale.
  connect(this, &AtcTargetBoardItem::inputsChanged, this, [this] { update(); });
}

void AtcTargetBoardItem::paint(QPainter* painter) {
  std::array<AtcTargetMark, kAtcTargetCount> marks{};
  // A short list leaves the remaining targets neutral, the enum's zero value, and entries beyond
  // the 21st are ignored.
  for (int i = 0; i < std::min<int>(kAtcTargetCount, marks_.size()); ++i) {
    marks[static_cast<std::size_t>(i)] = static_cast<AtcTargetMark>(marks_.at(i).toInt());
  }
  const double side = std::min(width(), height());
  painter->translate((width() - side) / 2, (height() - side) / 2);
  paintAtcTargetBoard(*painter, side, marks, doubles_, trebles_,
                      {participantColor_, outlineColor_, surfaceColor_, textColor_});
}

}  // namespace qv
