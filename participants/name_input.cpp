/*
 * Checks a typed name and chooses the text that explains a refusal; nameMessage relies on
 * NameInput::error for the verdict.
 */
#include "participants/name_input.h"

#include <regex>

namespace qv {

std::string_view nameValidationErrorText(NameValidationError error) {
  return error == NameValidationError::required ? "NameValidationError.required"
                                                : "NameValidationError.invalid";
}

std::optional<NameValidationError> NameInput::error() const {
  // Static, so the pattern is compiled once, on the first call.
  static const std::regex rule("^[a-zA-Z0-9_&]{1,80}$");
  // Tested before the pattern, which empty text would also fail, turning "required" into
  // "invalid".
  if (value.empty()) return NameValidationError::required;
  if (!std::regex_match(value, rule)) return NameValidationError::invalid;
  return std::nullopt;
}

std::string nameMessage(const NameInput& name, NameOwner owner) {
  const auto error = name.error();
  if (!error) return {};
  if (*error == NameValidationError::invalid) return "Only letters and numbers are allowed";
  return owner == NameOwner::player ? "Player name is required" : "Team name is required";
}

}  // namespace qv
