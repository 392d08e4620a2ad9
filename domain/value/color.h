#pragma once

#include <array>
#include <cstdint>

namespace qv {

// A participant colour as its 32-bit 0xAARRGGBB value.
struct Color {
  std::uint32_t argb = 0xFF000000;

  constexpr Color() = default;
  constexpr explicit Color(std::uint32_t value) : argb(value) {}
  constexpr int alpha() const { return static_cast<int>((argb >> 24) & 0xFF); }
  constexpr int red() const { return static_cast<int>((argb >> 16) & 0xFF); }
  constexpr int green() const { return static_cast<int>((argb >> 8) & 0xFF); }
  constexpr int blue() const { return static_cast<int>(argb & 0xFF); }
  static constexpr Color fromArgb(int a, int r, int g, int b) {
    return Color((static_cast<std::uint32_t>(a & 0xFF) << 24) | (static_cast<std::uint32_t>(r & 0xFF) << 16) |
                 (static_cast<std::uint32_t>(g & 0xFF) << 8) | static_cast<std::uint32_t>(b & 0xFF));
  }
  friend constexpr bool operator==(Color, Color) = default;
};

// The 18 participant colours in their fixed order (the Material 500 shades of every hue but grey).
inline constexpr std::array<Color, 18> kParticipantColors = {
    Color(0xFFF44336), Color(0xFFE91E63), Color(0xFF9C27B0), Color(0xFF673AB7), Color(0xFF3F51B5),
    Color(0xFF2196F3), Color(0xFF03A9F4), Color(0xFF00BCD4), Color(0xFF009688), Color(0xFF4CAF50),
    Color(0xFF8BC34A), Color(0xFFCDDC39), Color(0xFFFFEB3B), Color(0xFFFFC107), Color(0xFFFF9800),
    Color(0xFFFF5722), Color(0xFF795548), Color(0xFF607D8B),
};

// One of kParticipantColors drawn uniformly from the default random source; every call draws anew.
Color randomParticipantColor();

}  // namespace qv
