#pragma once

// Prints what the games list costs on a store of its own in a temporary folder holding 10,000
// typical X01 games with their participants: "games_list_page_ms=..." the first page of 1000 as the
// list reads it (summaries: date, status, start score, participants, winner), and
// "games_list_search_ms=..." the first page of a contains search on a participant's name; then
// "games_list_page_ms_unstamped=..." the first page of the same games on a store of their own saved
// before the game rows' stamp, read while they are stamped in the background, in turn with
// "games_list_page_ms_beside=..." that of the stamped store, and "stamped_10k_scan_ms=..." the
// stamping's search for games without a stamp on the stamped store, as every later start makes it. Medians.
// Returns 1 when a result is wrong.
int benchGamesList();
