/*
 * One constant table holds the size, weight and name of every role, and the functions read it both
 * ways: role to row by direct indexing, name to role by a linear, case-sensitive search.
 */
#include "ui/theme/text_styles.h"

#include <array>

namespace qv {
namespace {

struct RoleRow {
  const char* name;
  TextStyle style;
};

// In TextRole order.
constexpr std::array<RoleRow, 15> kRoles = {{
    {"displayLarge", {57, 400}},
    {"displayMedium", {45, 400}},
    {"displaySmall", {36, 400}},
    {"headlineLarge", {32, 400}},
    {"headlineMedium", {28, 400}},
    {"headlineSmall", {24, 400}},
    {"titleLarge", {22, 400}},
    {"titleMedium", {16, 500}},
    {"titleSmall", {14, 500}},
    {"bodyLarge", {16, 400}},
    {"bodyMedium", {14, 400}},
    {"bodySmall", {12, 400}},
    {"labelLarge", {14, 500}},
    {"labelMedium", {12, 500}},
    {"labelSmall", {11, 500}},
}};

}  // namespace

// The enum value is the row index with no bounds check, so rows and enumerators must stay in step.
TextStyle baseTextStyle(TextRole role) { return kRoles[std::size_t(role)].style; }

QString textRoleName(TextRole role) { return QString::fromLatin1(kRoles[std::size_t(role)].name); }

std::optional<TextRole> textRoleFromName(const QString& name) {
  for (std::size_t i = 0; i < kRoles.size(); ++i) {
    if (name == QLatin1String(kRoles[i].name)) return static_cast<TextRole>(i);
  }
  return std::nullopt;
}

}  // namespace qv
