#pragma once

#include <QRgb>
#include <optional>

#include "domain/enums.h"

namespace qv {

inline constexpr int kThemePaletteCount = 5;

// Nothing for an index outside the enum.
std::optional<ThemePalette> themePaletteFromIndex(int index);

// The palette's accent: the primary colour of both themes (0xAARRGGBB).
QRgb paletteAccent(ThemePalette palette);

}  // namespace qv
