#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QQuickItem>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/support/gui_app_environment.h"

namespace qv::testing {

// The items below `root` named `name`, in tree order. Items made by loaders and repeaters are not
// QObject children of their owner, so the search follows the item tree.
inline QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
  QList<QQuickItem*> found;
  for (QQuickItem* child : root->childItems()) {
    if (child->objectName() == name) found << child;
    found << itemsNamed(child, name);
  }
  return found;
}

// The first shown item below `root` made from the QML type `type` (its class name up to "_QML").
inline QQuickItem* shownOfType(QQuickItem* root, const char* type) {
  for (QQuickItem* child : root->childItems()) {
    if (!child->isVisible()) continue;
    if (QString::fromLatin1(child->metaObject()->className()).section("_QML", 0, 0) == QLatin1String(type))
      return child;
    if (QQuickItem* found = shownOfType(child, type)) return found;
  }
  return nullptr;
}

// The columns of the window, in its coordinates, where `drawn` (the window grabbed) shows the ink of the
// text item `text`: its pixels inside the item that stand out from the colour most of them have, the
// background. Where the text stands in its item, as a reader sees it; empty (left > right) when nothing
// is drawn.
struct InkColumns {
  int left = 0;
  int right = -1;
  bool empty() const { return left > right; }
};
// The same within `scene`, a part of the window.
inline InkColumns inkColumns(const QImage& drawn, const QRectF& scene) {
  const qreal ratio = drawn.devicePixelRatio();
  const QRect within = QRectF(scene.topLeft() * ratio, scene.size() * ratio).toAlignedRect() & drawn.rect();
  QHash<QRgb, int> counts;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) ++counts[drawn.pixel(x, y)];
  }
  if (counts.isEmpty()) return {};
  const QColor background(std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
                            return a.second < b.second;
                          })->first);
  const auto fromBackground = [&](const QColor& at) {
    return std::abs(at.red() - background.red()) + std::abs(at.green() - background.green()) +
           std::abs(at.blue() - background.blue());
  };
  InkColumns ink{within.right() + 1, within.left() - 1};
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      if (fromBackground(drawn.pixelColor(x, y)) > 90) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
    }
  }
  if (ink.empty()) return ink;
  return {int(ink.left / ratio), int(ink.right / ratio)};
}
inline InkColumns inkColumns(const QImage& drawn, const QQuickItem* text) {
  return inkColumns(drawn, text->mapRectToScene(QRectF(0, 0, text->width(), text->height())));
}

// How far the ink of `text` stands from the side of its item where the page's lines start: the right in
// a mirrored page, else the left. A pixel or two (the glyphs' own bearings) for a text aligned with its
// page; -1 when the window shows none of it.
inline int inkOffStartSide(const QImage& drawn, const QQuickItem* text, bool mirrored) {
  const InkColumns ink = inkColumns(drawn, text);
  if (ink.empty()) return -1;
  const QRectF at = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
  return mirrored ? int(at.right()) - 1 - ink.right : ink.left - int(at.left());
}

// The texts of `labels` as `drawn` shows them, and those whose ink stands off their start side by more
// than a glyph's bearing (3 px), or is not drawn, each with how far.
struct StartSideReading {
  QStringList texts;
  QStringList off;
};
inline StartSideReading readFromStartSide(const QImage& drawn, const QList<QQuickItem*>& labels,
                                          bool mirrored) {
  StartSideReading read;
  for (QQuickItem* label : labels) {
    const QString text = label->property("text").toString();
    const int off = inkOffStartSide(drawn, label, mirrored);
    if (off < 0 || off > 3) read.off << QStringLiteral("%1 drawn %2 px off its start").arg(text).arg(off);
    read.texts << text;
  }
  return read;
}

// The names of `names` as `drawn` shows them, and those whose ink does not stand beside the avatar
// before them in their row (its sibling named `face`: "avatar", or a language's "flag"), the way the
// page reads: within a row's spacing and a glyph's bearing (`gap`) after the avatar's right edge, or
// before its left edge in a mirrored page. Each off one with how far it stands.
inline StartSideReading readBesideAvatars(const QImage& drawn, const QList<QQuickItem*>& names, bool mirrored,
                                          int gap = 16, const QString& face = QStringLiteral("avatar")) {
  StartSideReading read;
  for (QQuickItem* name : names) {
    const QString text = name->property("text").toString();
    read.texts << text;
    QQuickItem* avatar = nullptr;
    for (QQuickItem* sibling : name->parentItem()->childItems()) {
      if (sibling->objectName() == face) avatar = sibling;
    }
    const InkColumns ink = inkColumns(drawn, name);
    if (avatar == nullptr || ink.empty()) {
      read.off << QStringLiteral("%1 drawn without an avatar beside it").arg(text);
      continue;
    }
    const QRectF beside = avatar->mapRectToScene(QRectF(0, 0, avatar->width(), avatar->height()));
    const int off = mirrored ? int(beside.left()) - 1 - ink.right : ink.left - int(beside.right());
    if (off < 0 || off > gap) read.off << QStringLiteral("%1 drawn %2 px from its avatar").arg(text).arg(off);
  }
  return read;
}

// The lines of the wrapped, left-aligned, left-to-right text item `text` as `drawn` shows them, and
// where one ends inside a word: each drawn line's ink must end where a line of the text, laid out as
// Qt Quick lays it out (design metrics), ends at a break the text allows, after a space or a path's
// "/". Reading stops at the first line that ends anywhere else.
struct LineBreakReading {
  QStringList lines;
  QStringList inside;
};
inline LineBreakReading readLineBreaks(const QImage& drawn, const QQuickItem* text) {
  LineBreakReading read;
  const QString all = text->property("text").toString();
  const QFont font = text->property("font").value<QFont>();
  const int count = text->property("lineCount").toInt();
  const QRectF at = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
  const qreal lineHeight = text->property("contentHeight").toReal() / std::max(count, 1);
  const auto widthOf = [&](const QString& line) {
    QTextLayout layout(line, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine only = layout.createLine();
    layout.endLayout();
    return only.isValid() ? only.naturalTextWidth() : 0.0;
  };
  qsizetype start = 0;
  for (int k = 0; k < count; ++k) {
    while (start < all.size() && all[start] == ' ') ++start;
    const InkColumns ink =
        inkColumns(drawn, QRectF(at.left(), at.top() + k * lineHeight, at.width(), lineHeight));
    if (ink.empty()) continue;
    const qreal shown = ink.right + 1 - at.left();
    qsizetype best = -1;
    qreal nearest = 1e9;
    for (qsizetype end = start + 1; end <= all.size(); ++end) {
      if (end < all.size() && all[end - 1] != ' ' && all[end - 1] != '/') continue;
      const qreal off = std::abs(widthOf(all.mid(start, end - start).trimmed()) - shown);
      if (off < nearest) {
        nearest = off;
        best = end;
      }
    }
    if (best < 0 || nearest > 3) {
      read.inside << QStringLiteral("line %1 ends %2 px from the nearest end of a word, after \"%3\"")
                         .arg(k + 1)
                         .arg(nearest)
                         .arg(best < 0 ? QString() : all.mid(start, best - start));
      return read;
    }
    read.lines << all.mid(start, best - start);
    start = best;
  }
  return read;
}

}  // namespace qv::testing
