#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Why a player's or team's name is refused.
enum class NameValidationError { required, invalid };

// "NameValidationError." followed by the value's name.
std::string_view nameValidationErrorText(NameValidationError error);

// The one name rule of players and teams, as a form input: the text as typed (not trimmed) and
// whether the user has touched it. 1 to 80 ASCII letters, digits, "_" or "&".
struct NameInput {
  std::string value;
  bool isPure = true;

  static NameInput pure() { return {}; }
  static NameInput dirty(std::string value) { return {std::move(value), false}; }

  std::optional<NameValidationError> error() const;
  bool isValid() const { return !error(); }
  bool operator==(const NameInput&) const = default;
};

// Which form a name message is for: the required message names the kind.
enum class NameOwner { player, team };

// The message under a name field: empty for a valid name.
std::string nameMessage(const NameInput& name, NameOwner owner);

}  // namespace qv
