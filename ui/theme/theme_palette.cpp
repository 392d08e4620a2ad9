/*
 * Range-checks a plain integer before casting it to a palette, and maps each palette to its fixed
 * accent colour.
 */
#include "ui/theme/theme_palette.h"

namespace qv {

std::optional<ThemePalette> themePaletteFromIndex(int index) {
  if (index < 0 || index >= kThemePaletteCount) return std::nullopt;
  return static_cast<ThemePalette>(index);
}

QRgb paletteAccent(ThemePalette palette) {
  switch (palette) {
    case ThemePalette::sapphire:
      return 0xFF38B6FF;
    case ThemePalette::ruby:
      return 0xFFFF6B35;
    case ThemePalette::emerald:
      return 0xFF10B981;
    case ThemePalette::amber:
      return 0xFFFFC800;
    case ThemePalette::amethyst:
      return 0xFFB55FE6;
  }
  // A value outside the cases above gets the emerald accent.
  return 0xFF10B981;
}

}  // namespace qv
