#pragma once

#include <memory>

#include "domain/user.h"
#include "session/database_holder.h"

// Prints the medians of the players page (1000 of 10,000 players, by name) and their count on the
// holder's store: "players_page_ms=... players_count_ms=...". Returns 1 when a result is wrong.
int benchPlayers(const std::shared_ptr<qv::DatabaseHolderContract>& holder, const qv::User& user);
