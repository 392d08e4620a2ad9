#pragma once

// Prints what the games list costs on a store of its own in a temporary folder holding 10,000
// typical X01 games with their participants: "games_list_page_ms=..." the first page of 1000 as the
// list reads it (summaries: date, status, start score, participants, winner), and
// "games_list_search_ms=..." the first page of a contains search on a participant's name. Medians.
// Returns 1 when a result is wrong.
int benchGamesList();
