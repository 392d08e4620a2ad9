/*
 * Bridges the theme data and the window size rules to QML bindings. The setters store four inputs:
 * palette, brightness, window size and platform text scale. Colours come from a theme and gradient
 * that are rebuilt when one of the first two changes, while window-dependent sizes are computed on
 * each read from the last two. A change ends in one shared signal, which makes bindings read their
 * values again. The two function-valued properties use the same signal, so bindings that call them
 * are evaluated again too.
 */
#pragma once

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include "ui/theme/theme.h"

namespace qv {

// The theme's face for QML: set the palette index, brightness and window size (and, where a
// platform has one, its text scale); read colours, size rules and font sizes. Starts as the
// app does before its settings load: dark, emerald. A palette index outside the enum reads as
// emerald. One change signal for everything. UI thread only.
class AppTheme : public QObject {
  Q_OBJECT
  Q_PROPERTY(int palette READ palette WRITE setPalette NOTIFY changed)
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
  Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY changed)
  Q_PROPERTY(qreal platformTextScale READ platformTextScale WRITE setPlatformTextScale NOTIFY changed)

  Q_PROPERTY(QColor primary READ primary NOTIFY changed)
  Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
  Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
  Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed)
  Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
  Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY changed)
  Q_PROPERTY(QColor error READ error NOTIFY changed)
  Q_PROPERTY(QColor onError READ onError NOTIFY changed)
  Q_PROPERTY(QColor surface READ surface NOTIFY changed)
  Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
  Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY changed)
  Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY changed)
  Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY changed)
  Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY changed)
  Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
  Q_PROPERTY(QColor outline READ outline NOTIFY changed)
  Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
  Q_PROPERTY(QColor background READ background NOTIFY changed)
  Q_PROPERTY(QColor onBackground READ onBackground NOTIFY changed)

  Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)
  Q_PROPERTY(QColor raisedButtonBackground READ raisedButtonBackground NOTIFY changed)
  Q_PROPERTY(QColor raisedButtonForeground READ raisedButtonForeground NOTIFY changed)
  Q_PROPERTY(QColor outlinedButtonBorder READ outlinedButtonBorder NOTIFY changed)
  Q_PROPERTY(QColor outlinedButtonForeground READ outlinedButtonForeground NOTIFY changed)
  Q_PROPERTY(QColor sheetBackground READ sheetBackground NOTIFY changed)
  Q_PROPERTY(QColor dialogBackground READ dialogBackground NOTIFY changed)
  Q_PROPERTY(QColor drawerBackground READ drawerBackground NOTIFY changed)
  Q_PROPERTY(QColor barIconColor READ barIconColor NOTIFY changed)
  Q_PROPERTY(qreal floatingButtonRadius READ floatingButtonRadius CONSTANT)
  Q_PROPERTY(QColor gradientStart READ gradientStart NOTIFY changed)
  Q_PROPERTY(QColor gradientEnd READ gradientEnd NOTIFY changed)

  Q_PROPERTY(bool wide READ wide NOTIFY changed)
  Q_PROPERTY(bool landscape READ landscape NOTIFY changed)
  Q_PROPERTY(qreal screenScaleFactor READ screenScaleFactor NOTIFY changed)
  Q_PROPERTY(qreal textScaleFactor READ textScaleFactor NOTIFY changed)
  Q_PROPERTY(qreal textScale READ textScale NOTIFY changed)
  Q_PROPERTY(qreal contentHorizontalPadding READ contentHorizontalPadding NOTIFY changed)
  Q_PROPERTY(qreal searchFieldHeight READ searchFieldHeight NOTIFY changed)
  // Every type-scale role's pixel size for this window, keyed by role name ("titleLarge"); a
  // property, so that bindings follow window and scale changes.
  Q_PROPERTY(QVariantMap fontSizes READ fontSizes NOTIFY changed)
  // Function-valued, like the invokables below, so that a binding calling them follows the window:
  // AppTheme.responsiveSize(44), AppTheme.responsiveChoice(70, 104, 1.18).
  Q_PROPERTY(QJSValue responsiveSize READ responsiveSizeFunction NOTIFY changed)
  Q_PROPERTY(QJSValue responsiveChoice READ responsiveChoiceFunction NOTIFY changed)

 public:
  // Reads the platform text scale, marks the object as owned by C++ and builds the first theme.
  explicit AppTheme(QObject* parent = nullptr);

  int palette() const { return int(palette_); }
  // Resolves the index first and rebuilds the colours only if the resulting palette differs from
  // the current one.
  void setPalette(int index);
  bool dark() const { return dark_; }
  // Setting the brightness already in use neither rebuilds nor signals.
  void setDark(bool dark);
  QSizeF windowSize() const { return window_; }
  // Leaves the stored theme and gradient alone, as they depend on palette and brightness only; the
  // signal is enough to make the size bindings read again.
  void setWindowSize(QSizeF size);
  qreal platformTextScale() const { return platformTextScale_; }
  // Stores the scale as given: textScale() clamps it on read, because the limit depends on the
  // window. A difference within qFuzzyCompare's tolerance is ignored.
  void setPlatformTextScale(qreal scale);

  // The reference stays valid as long as this object lives, but what it refers to changes with the
  // next rebuild().
  const Theme& theme() const { return theme_; }
  // The colour getters from here on return what rebuild() last stored; none of them works a colour
  // out.
  QColor primary() const { return theme_.scheme.primary; }
  QColor onPrimary() const { return theme_.scheme.onPrimary; }
  QColor primaryContainer() const { return theme_.scheme.primaryContainer; }
  QColor onPrimaryContainer() const { return theme_.scheme.onPrimaryContainer; }
  QColor secondary() const { return theme_.scheme.secondary; }
  QColor onSecondary() const { return theme_.scheme.onSecondary; }
  QColor error() const { return theme_.scheme.error; }
  QColor onError() const { return theme_.scheme.onError; }
  QColor surface() const { return theme_.scheme.surface; }
  QColor onSurface() const { return theme_.scheme.onSurface; }
  QColor surfaceContainerLow() const { return theme_.scheme.surfaceContainerLow; }
  QColor surfaceContainer() const { return theme_.scheme.surfaceContainer; }
  QColor surfaceContainerHigh() const { return theme_.scheme.surfaceContainerHigh; }
  QColor surfaceContainerHighest() const { return theme_.scheme.surfaceContainerHighest; }
  QColor onSurfaceVariant() const { return theme_.scheme.onSurfaceVariant; }
  QColor outline() const { return theme_.scheme.outline; }
  QColor outlineVariant() const { return theme_.scheme.outlineVariant; }
  QColor background() const { return theme_.scheme.background; }
  QColor onBackground() const { return theme_.scheme.onBackground; }
  QColor pageBackground() const { return theme_.pageBackground; }
  QColor raisedButtonBackground() const { return theme_.raisedButtonBackground; }
  QColor raisedButtonForeground() const { return theme_.raisedButtonForeground; }
  QColor outlinedButtonBorder() const { return theme_.outlinedButtonBorder; }
  QColor outlinedButtonForeground() const { return theme_.outlinedButtonForeground; }
  QColor sheetBackground() const { return theme_.sheetBackground; }
  QColor dialogBackground() const { return theme_.dialogBackground; }
  QColor drawerBackground() const { return theme_.drawerBackground; }
  QColor barIconColor() const { return theme_.barIconColor; }
  // Exposed as a CONSTANT property, so bindings on it do not follow a rebuild of the theme.
  qreal floatingButtonRadius() const { return theme_.floatingButtonRadius; }
  // Both ends of the gradient come from the colour scheme, so they change together with palette
  // and brightness.
  QColor gradientStart() const { return gradient_.start; }
  QColor gradientEnd() const { return gradient_.end; }

  // Judged by the shortest side: 1100 x 760 is wide, while 1100 x 500 is not.
  bool wide() const;
  // Needs a width strictly greater than the height, so a square window is not landscape.
  bool landscape() const;
  qreal screenScaleFactor() const;
  // Depends on the window alone; the platform's share is textScale(), and fontSize() multiplies
  // the two.
  qreal textScaleFactor() const;
  // The platform text scale as clamped for this window.
  qreal textScale() const;
  // At 1100 x 760 this is 20 + (1100 - 1040) / 2 = 50.
  qreal contentHorizontalPadding() const;
  qreal searchFieldHeight() const;
  // Builds a new map on each read by asking fontSize() for each role, so its entries agree with
  // that method.
  QVariantMap fontSizes() const;

  // Returns the size unchanged on a window that is not wide, and otherwise scales it by at most
  // cap. At 1100 x 760, 44 becomes 44 * 1.18 = 51.92.
  Q_INVOKABLE qreal responsiveSizeOf(qreal size, qreal cap = 1.3) const;
  // Only the wide value is scaled: (70, 104, 1.18) gives 70 on a window that is not wide and 104 *
  // 1.18 = 122.72 on a wide one.
  Q_INVOKABLE qreal responsiveChoiceOf(qreal compactValue, qreal wideValue, qreal cap = 1.3) const;
  // Answers for a palette by index without switching to it; an index outside the enum gives
  // emerald's accent.
  Q_INVOKABLE QColor paletteAccent(int index) const;
  // `color` with its alpha replaced by `alpha` (0 to 1, clamped).
  Q_INVOKABLE static QColor withAlpha(const QColor& color, qreal alpha);
  // A type-scale role's pixel size for this window, both text scales applied; 0 for an
  // unknown role.
  Q_INVOKABLE qreal fontSize(const QString& role) const;
  // Gives 400 for an unknown role. Unlike the pixel size, the weight does not vary with the
  // window.
  Q_INVOKABLE int fontWeight(const QString& role) const;

 Q_SIGNALS:
  // Emitted after the new state is stored, so a slot that reads back sees the new values.
  void changed();

 private:
  // Must run after each change of palette_ or dark_, or the colours would still show the old
  // choice. It emits changed() itself.
  void rebuild();
  // Looks the method up by name at run time, so the name must be that of an invokable of this
  // class; a misspelt one still compiles.
  QJSValue function(const char* method) const;
  // The invokables end in Of because the properties already take the plain names; renaming one
  // means changing the string here too.
  QJSValue responsiveSizeFunction() const { return function("responsiveSizeOf"); }
  QJSValue responsiveChoiceFunction() const { return function("responsiveChoiceOf"); }

  // Holds the resolved palette rather than the index passed in, so palette() reports emerald's
  // index after an unknown one was set.
  ThemePalette palette_ = ThemePalette::emerald;
  bool dark_ = true;
  // Used until the first setWindowSize(): a wide landscape window, whose shortest side of 760
  // gives a size factor of 1.18.
  QSizeF window_{1100, 760};
  // Has no default here because the constructor asks the platform for it.
  qreal platformTextScale_;
  // Derived, like gradient_, from palette_ and dark_; only rebuild() writes them, which keeps the
  // two in step.
  Theme theme_;
  BackgroundGradient gradient_;
};

}  // namespace qv
