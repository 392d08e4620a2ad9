#pragma once

#include <memory>

#include "domain/user.h"
#include "session/database_holder.h"

// Prints the medians of the Around-the-clock games repository and statistics source on the holder's
// store: "atc_save_ms=... atc_page_ms=... atc_count_ms=... atc_stats_ms=...": the save of a finished
// two-player match of three sets of three legs, a page of 1000 out of 10,000 games, their count, and
// the players' statistics rows built from all of them. Returns 1 when a result is wrong.
int benchAtcGames(const std::shared_ptr<qv::DatabaseHolderContract>& holder, const qv::User& user);
