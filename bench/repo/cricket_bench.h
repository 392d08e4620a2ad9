#pragma once

// Prints the medians of the Cricket games repository's main operations on a store of its own in a
// temporary folder: "cricket_save_ms=... cricket_resave_ms=... cricket_load_ms=... cricket_page_ms=...
// cricket_count_ms=...", measured as the X01 ones (on a store that already holds 10,000 games). Returns 1
// when a result is wrong.
int benchCricket();
