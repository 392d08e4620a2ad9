#pragma once

#include <cstdint>
#include <vector>

namespace qv {

// A page of kept players or teams, and how many of the user's rows of that kind could not be read
// (damaged stored data; for a team also a member that cannot be read): those are left out of every
// page, and of the offsets and the count, so the figure is the same on every page.
template <class Participant>
struct ParticipantsPage {
  std::vector<Participant> participants;
  std::int64_t unreadable = 0;
};

}  // namespace qv
