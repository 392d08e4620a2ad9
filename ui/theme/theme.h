#pragma once

#include <QColor>

#include "ui/theme/theme_palette.h"

namespace qv {

// The colour roles the screens read (Material 3 names).
struct ColorScheme {
  bool dark = false;
  QColor primary;
  QColor onPrimary;
  QColor primaryContainer;
  QColor onPrimaryContainer;
  QColor secondary;
  QColor onSecondary;
  QColor error;
  QColor onError;
  QColor surface;
  QColor onSurface;
  QColor surfaceContainerLow;
  QColor surfaceContainer;
  QColor surfaceContainerHigh;
  QColor surfaceContainerHighest;
  QColor onSurfaceVariant;
  QColor outline;
  QColor outlineVariant;
  QColor background;
  QColor onBackground;
};

// One theme: its colour scheme and the colours of the shared components. Pages have a
// transparent background so that the page frame's gradient shows through.
struct Theme {
  ColorScheme scheme;
  QColor pageBackground;
  QColor raisedButtonBackground;
  QColor raisedButtonForeground;
  QColor outlinedButtonBorder;  // 2 pixels wide
  QColor outlinedButtonForeground;
  QColor sheetBackground;
  QColor dialogBackground;
  QColor drawerBackground;
  QColor barIconColor;
  double floatingButtonRadius = 40;
};

Theme lightThemeFor(ThemePalette palette);
Theme darkThemeFor(ThemePalette palette);

// `foreground` drawn over `background` (source-over); a transparent foreground leaves the
// background unchanged.
QColor composite(const QColor& foreground, const QColor& background);

// The page frame's background: a gradient from the top-left corner (start) to the
// bottom-right corner (end).
struct BackgroundGradient {
  QColor start;
  QColor end;
};
BackgroundGradient pageBackgroundGradient(const ColorScheme& scheme);

}  // namespace qv
