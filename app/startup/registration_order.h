#pragma once

#include <array>
#include <string_view>

namespace qv {

// The locator names of the app's complete registration table, in the order they are registered:
// the "type" of each row of app/startup/registration_table.json, written out by the build. Nothing
// depends on the order at run time (registering builds nothing); it is fixed so that the
// registrations can be compared row by row. Rows are added at the end, never reordered or renamed.
inline constexpr auto kRegistrationOrder = std::to_array<std::string_view>({
#include "app/startup/registration_order_rows.inc"
});

}  // namespace qv
