#pragma once

#include <string>

namespace qv {

// Where a form's submission stands.
enum class FormStatus { initial, inProgress, success, failure };

// The message a form shows when its save failed for a reason other than a duplicate name.
inline const std::string kFormSaveFailedMessage = "Saving failed. Please try again.";

}  // namespace qv
