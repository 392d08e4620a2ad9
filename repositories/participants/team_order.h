#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A member's position in a team is kept on the member's row as one text "<team uid>_<index>" per
// team (0-based, decimal). These helpers read and rewrite those texts; plain functions, any thread.

// The text that places a member at `index` of the team `teamUid`.
std::string teamOrderText(std::string_view teamUid, std::int64_t index);

// The member's index in the team: taken from the last text for that team; 0 when there is none or
// its index is not a decimal number.
std::int64_t teamIndexOf(const std::vector<std::string>& teamOrder, std::string_view teamUid);

// Places the member at `index`: the first text for the team is replaced, or a text is appended.
void setTeamIndex(std::vector<std::string>& teamOrder, std::string_view teamUid, std::int64_t index);

// Drops every text for the team; true when one was dropped.
bool dropTeamIndex(std::vector<std::string>& teamOrder, std::string_view teamUid);

}  // namespace qv
