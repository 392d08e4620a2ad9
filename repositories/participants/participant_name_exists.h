#pragma once

#include <exception>
#include <string>

namespace qv {

// A save refused because another participant of the same user bears the name; nothing was
// written. `message` is the text the forms show as it stands.
class PlayerNameExistsException : public std::exception {
 public:
  explicit PlayerNameExistsException(const std::string& name)
      : message("Player with name \"" + name + "\" already exists.") {}
  const char* what() const noexcept override { return message.c_str(); }

  std::string message;
};

class TeamNameExistsException : public std::exception {
 public:
  explicit TeamNameExistsException(const std::string& name)
      : message("Team with name \"" + name + "\" already exists.") {}
  const char* what() const noexcept override { return message.c_str(); }

  std::string message;
};

}  // namespace qv
