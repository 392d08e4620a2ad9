#pragma once

namespace qv {

namespace objectstore {
class Store;
}

// A recovery that lost both sides of the relation of Around-the-clock teams to their members (both
// headers lost and the file cut short leave no table of trees, and the relation is kept nowhere
// else) lists each team with an id no row takes, so that its game reads as damaged. The members'
// rows may still have come back, listed nowhere. A stamped game gets its teams' members back where
// its rows tell them: each team's current member by its uid, with the unlisted members next to it
// by id of the team's place in play (a team's members are put with it, one after another), and only
// where exactly one such choice makes the whole game read (its stamp and its checks of the scores
// included). Any other game stays as it was: damaged, never whole with fewer or other members.
// Runs in one write transaction of its own; throws what the store throws.
void putRecoveredTeamMembers(objectstore::Store& store);

}  // namespace qv
