#pragma once

// Prints what the stamping of games saved before the stamp of their rows costs, on a store of its
// own in a temporary folder holding 5,000 typical X01 games saved that way, of which one in sixteen
// lost a participant row (so does not read whole) and one in 250 has a damaged game row:
// "stamping_5k_ms=..." the wall time of the first run, paced as the app paces it, with
// "stamping_5k_written_mb=..." the bytes the process sent to the disk meanwhile (its commits' syncs
// included; "stamping_5k_handed_mb=..." those it handed to write calls), "stamping_5k_commits=..." its
// commits and "stamping_5k_store_mb=..." the data file's size after it; then a second run on the stamped
// store, as every later start makes it: "stamping_again_ms=..." its wall time and
// "stamping_again_log_lines=..." the lines it logged. Returns 1 when a result is wrong.
int benchStamping();
