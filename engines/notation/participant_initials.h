#pragma once

#include <string>
#include <string_view>

namespace qv {

// The avatar text of a participant: the first two user-perceived characters of a one-word name, or the
// first of the first and last words, upper-cased; "?" for a blank name. Names are UTF-8.
std::string participantInitials(std::string_view name);

// The same for a participant that may be absent (any type with a name()).
template <typename Participant>
std::string participantInitials(const Participant* participant) {
  return participant ? participantInitials(std::string_view(participant->name())) : std::string("?");
}

}  // namespace qv
