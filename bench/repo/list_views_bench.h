#pragma once

// The whole app offscreen, over a store in a temporary home holding 5,000 finished X01 games of eight
// lettered players and 1,100 numbered ones with their statistics rows. Prints
// "load_more_keeps_view=<0|1>": 1 when the games list's view, scrolled to the end of its first page,
// shows the same first row before and after LOAD MORE appends the next 1,000 games; and
// "chooser_sorted_by_name=<0|1>": 1 when the aggregated-statistics chooser's first page of players
// reads in name order (letter case ignored) and in the reverse order after a click on its Name
// header. Returns 1 when either is 0 or the app did not get that far.
int benchListViews();
