/*
 * Builds the light and dark themes of a palette and the gradient behind the pages. Each builder
 * fills a ColorScheme from the palette's accent, its surface tones and fixed colours, then hands
 * it to withComponents, which derives the primary container and copies scheme colours into the
 * component fields. The container and the gradient's start both come from composite, which blends
 * a translucent accent into the surface.
 */
#include "ui/theme/theme.h"

#include <array>

namespace qv {
namespace {

// Tinted surface tones of each palette, bottom to top; index = ThemePalette.
struct Ladder {
  // Light ladders darken from low to highest, dark ones lighten.
  QRgb low, container, high, highest;
};
struct PaletteTones {
  Ladder light;
  QRgb darkBase;
  Ladder dark;
};
// If the count grows without a new row here, the code still compiles and the missing palette's
// tones are zero, which is fully transparent.
constexpr std::array<PaletteTones, kThemePaletteCount> kTones = {{
    {{0xFFF8FBFC, 0xFFF2F7FA, 0xFFE7EFF2, 0xFFDDE8EC},
     0xFF070E11,
     {0xFF060E12, 0xFF0A141A, 0xFF101E26, 0xFF172933}},
    {{0xFFFCF9F8, 0xFFFAF4F2, 0xFFF2E9E7, 0xFFECE7D9},
     0xFF110707,
     {0xFF0F0606, 0xFF170A0A, 0xFF221010, 0xFF2E1717}},
    {{0xFFF8FBFA, 0xFFF2F7F6, 0xFFE7EFEE, 0xFFDDE8E6},
     0xFF07110F,
     {0xFF06100E, 0xFF0A1815, 0xFF10231F, 0xFF17302A}},
    {{0xFFFCFBF8, 0xFFFAF9F2, 0xFFF2EFE7, 0xFFECE7DD},
     0xFF111007,
     {0xFF100F06, 0xFF16150A, 0xFF222010, 0xFF2F2C17}},
    {{0xFFFCF8FC, 0xFFFAF2FA, 0xFFF2E7F2, 0xFFEADBEA},
     0xFF090510,
     {0xFF0B0713, 0xFF0F0A1A, 0xFF160F25, 0xFF1F1534}},
}};

// fromRgba keeps the alpha byte, which the QColor(QRgb) constructor ignores; values such as
// 0x8A000000 depend on it.
QColor argb(QRgb value) { return QColor::fromRgba(value); }

const PaletteTones& tonesOf(ThemePalette palette) { return kTones[std::size_t(palette)]; }

void setLadder(ColorScheme& scheme, const Ladder& ladder) {
  scheme.surfaceContainerLow = argb(ladder.low);
  scheme.surfaceContainer = argb(ladder.container);
  scheme.surfaceContainerHigh = argb(ladder.high);
  scheme.surfaceContainerHighest = argb(ladder.highest);
}

// A tint of the accent on the surface: a selected key on it keeps the accent's icon readable.
QColor primaryContainerOf(const ColorScheme& scheme) {
  QColor tint = scheme.primary;
  tint.setAlphaF(0.3f);
  // With the sapphire accent on white, red becomes 0.3 * 56 + 0.7 * 255, about 195.
  return composite(tint, scheme.surface);
}

// Expects primary and surface to be set already, since the container and most component colours
// are taken from them.
Theme withComponents(ColorScheme scheme, QColor raisedForeground, QColor outlinedForeground, QColor barIcon) {
  scheme.primaryContainer = primaryContainerOf(scheme);
  Theme theme;
  theme.pageBackground = argb(0x00000000);
  theme.raisedButtonBackground = scheme.primary;
  theme.raisedButtonForeground = raisedForeground;
  theme.outlinedButtonBorder = scheme.primary;
  theme.outlinedButtonForeground = outlinedForeground;
  theme.sheetBackground = scheme.surface;
  theme.dialogBackground = scheme.surface;
  theme.drawerBackground = scheme.surface;
  theme.barIconColor = barIcon;
  // Moved last because the assignments above still read scheme.
  theme.scheme = std::move(scheme);
  return theme;
}

}  // namespace

Theme lightThemeFor(ThemePalette palette) {
  ColorScheme scheme;
  scheme.dark = false;
  scheme.primary = argb(paletteAccent(palette));
  // White text is unreadable on the amber accent.
  scheme.onPrimary = argb(palette == ThemePalette::amber ? 0xDD000000 : 0xFFFFFFFF);
  scheme.onPrimaryContainer = scheme.onPrimary;
  scheme.secondary = argb(0xFF03DAC6);
  scheme.onSecondary = argb(0xFF000000);
  scheme.error = argb(0xFFB00020);
  scheme.onError = argb(0xFFFFFFFF);
  scheme.surface = argb(0xFFFFFFFF);
  scheme.onSurface = argb(0xDD000000);
  setLadder(scheme, tonesOf(palette).light);
  scheme.onSurfaceVariant = argb(0x8A000000);
  scheme.outline = argb(0xFF212121);
  scheme.outlineVariant = argb(0xFFE0E0E0);
  scheme.background = argb(0xFFFFFFFF);
  scheme.onBackground = argb(0xFF000000);
  // Copied first because the call below moves scheme, and the order in which arguments are
  // evaluated is not fixed.
  const QColor accent = scheme.primary;
  return withComponents(std::move(scheme), argb(0xFFFFFFFF), accent, argb(0xDD000000));
}

Theme darkThemeFor(ThemePalette palette) {
  // The palette's darkest tone serves as the surface and also as the text colour on the accent.
  const QColor base = argb(tonesOf(palette).darkBase);
  ColorScheme scheme;
  scheme.dark = true;
  scheme.primary = argb(paletteAccent(palette));
  scheme.onPrimary = base;
  scheme.onPrimaryContainer = base;
  scheme.secondary = argb(0xFF03DAC6);
  scheme.onSecondary = argb(0xFF000000);
  scheme.error = argb(0xFFCF6679);
  scheme.onError = argb(0xFF000000);
  scheme.surface = base;
  scheme.onSurface = argb(0xFFFFFFFF);
  setLadder(scheme, tonesOf(palette).dark);
  scheme.onSurfaceVariant = argb(0xB3FFFFFF);
  scheme.outline = argb(0xFFEEEEEE);
  scheme.outlineVariant = argb(0xFF424242);
  scheme.background = argb(0xFF121212);
  scheme.onBackground = argb(0xFFFFFFFF);
  return withComponents(std::move(scheme), base, argb(0xFFFFFFFF), argb(0xB3FFFFFF));
}

QColor composite(const QColor& foreground, const QColor& background) {
  const double fa = foreground.alphaF();
  const double ba = background.alphaF();
  // Source-over on colours that are not premultiplied, hence the division by the result's alpha.
  // Half-opaque over half-opaque gives alpha 0.75, with the foreground weighing 2/3 and the
  // background 1/3.
  const double alpha = fa + ba * (1 - fa);
  // Also prevents a division by zero when both colours are fully transparent.
  if (fa <= 0 || alpha <= 0) return background;
  const auto mix = [&](double f, double b) { return (f * fa + b * ba * (1 - fa)) / alpha; };
  return QColor::fromRgbF(float(mix(foreground.redF(), background.redF())),
                          float(mix(foreground.greenF(), background.greenF())),
                          float(mix(foreground.blueF(), background.blueF())), float(alpha));
}

BackgroundGradient pageBackgroundGradient(const ColorScheme& scheme) {
  // Both builders set an opaque surface, so base equals it; the fixed colour shows through only if
  // a scheme has a translucent one.
  const QColor base = composite(scheme.surface, argb(scheme.dark ? 0xFF080A0A : 0xFFFFFFFF));
  QColor tint = scheme.primary;
  tint.setAlphaF(scheme.dark ? 0.32f : 0.42f);
  return {composite(tint, base), base};
}

}  // namespace qv
