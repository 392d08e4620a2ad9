#pragma once

#include <QRgb>
#include <optional>

namespace qv {

// The five colour palettes. The order is the index stored in the settings row: it must never
// change.
enum class ThemePalette { sapphire, ruby, emerald, amber, amethyst };

inline constexpr int kThemePaletteCount = 5;

// Nothing for an index outside the enum.
std::optional<ThemePalette> themePaletteFromIndex(int index);

// The palette's accent: the primary colour of both themes (0xAARRGGBB).
QRgb paletteAccent(ThemePalette palette);

}  // namespace qv
