#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// A value that could not be decoded (or encoded). what() is the full message, for instance
// "Failed to decode (User): Parameter name is missing."; cause() is the part after the path.
class MappingError : public std::runtime_error {
 public:
  MappingError(const std::string& message, std::string cause)
      : std::runtime_error(message), cause_(std::move(cause)) {}
  const std::string& cause() const { return cause_; }

 private:
  std::string cause_;
};

}  // namespace qv
