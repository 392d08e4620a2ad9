#pragma once

#include <string>

namespace qv {

// Where a form's submission stands.
enum class FormStatus { initial, inProgress, success, failure };

// The message a form's state holds when its save failed for a reason other than a duplicate name.
// The dialogs show it by its text key, in the player's language.
inline const std::string kFormSaveFailedMessage = "Saving failed. Please try again.";
inline constexpr const char* kFormSaveFailedKey = "formSaveFailed";

}  // namespace qv
