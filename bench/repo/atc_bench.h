#pragma once

#include <memory>

#include "domain/user.h"
#include "session/database_holder.h"

// Prints the medians of the Around-the-clock games repository and statistics source on the holder's
// store: "atc_save_ms=... atc_page_ms=... atc_count_ms=... atc_stats_ms=...": the save of a finished
// two-player match of three sets of three legs, a page of 1000 out of 10,000 games, their count, and
// the players' statistics rows built from all of them. Returns 1 when a result is wrong.
int benchAtcGames(const std::shared_ptr<qv::DatabaseHolderContract>& holder, const qv::User& user);

// Prints "atc_stats_1k_ms=... atc_stats_10k_ms=... atc_stats_per_game_us=...": the medians of the
// players' statistics rows of the same 500 Around-the-clock games of the user on a store that also
// holds 1,000 and one that holds 10,000 games the rows do not read (X01 and Cricket games of the
// user, Around-the-clock games of another user), and the cost per game of the user on the larger.
// Returns 1 when a result is wrong.
int benchAtcStatsScaling();
