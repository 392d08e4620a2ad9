#pragma once

#include "platform/router/route_definition.h"

namespace qv {

// The page of the top route.
inline constexpr char kHomePage[] = "HomeScreen";
// Page shown for a route whose page is not built yet: a framed placeholder with its title.
inline constexpr char kPlaceholderPage[] = "PlaceholderPage";
// Page shown when a route is given an extra of the wrong kind: an empty page, frame flags off.
inline constexpr char kEmptyPage[] = "EmptyPage";

// The app's route table, with the page frame's flags as page properties ("isSubPage",
// "hideLeading", "compactDrawer", "settingsRoute", "showPalettePicker"). No redirects.
// Route names and locations are what the pages navigate by: they must not change.
RouterConfig appRouterConfig();

}  // namespace qv
