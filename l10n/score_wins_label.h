#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "l10n/l10n.h"

namespace qv {

// The caption of a value of a two-valued statistics group (score, wins): "Score" for the value
// with index 0, "Wins" for any other.
std::string scoreWinsLabel(std::size_t groupIndex, const L10n& l10n);

template <typename Group>
requires std::is_enum_v<Group> std::string scoreWinsLabel(Group group, const L10n& l10n) {
  return scoreWinsLabel(static_cast<std::size_t>(group), l10n);
}

}  // namespace qv
