#pragma once

#include <QString>
#include <optional>

namespace qv {

// The type scale's roles (Material 3), by which screens name their text styles.
enum class TextRole {
  displayLarge,
  displayMedium,
  displaySmall,
  headlineLarge,
  headlineMedium,
  headlineSmall,
  titleLarge,
  titleMedium,
  titleSmall,
  bodyLarge,
  bodyMedium,
  bodySmall,
  labelLarge,
  labelMedium,
  labelSmall,
};

// A role's unscaled size in logical pixels and its weight (400 regular, 500 medium).
struct TextStyle {
  double pixelSize;
  int weight;
};

TextStyle baseTextStyle(TextRole role);
// The role named as in QML ("titleLarge"); nothing for an unknown name.
std::optional<TextRole> textRoleFromName(const QString& name);
QString textRoleName(TextRole role);

}  // namespace qv
