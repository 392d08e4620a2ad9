#pragma once

#include <QFuture>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/team.h"
#include "domain/user.h"
#include "repositories/frame/page_query.h"
#include "repositories/participants/participants_page.h"

namespace qv {

// The teams that deleting some players takes with them: the names of those whose own row reads, in
// name order, what the question names; of these, the teams that read whole with their members; and
// how many more go whose own row cannot be read, which no warning can name.
struct TeamsOfPlayers {
  std::vector<std::string> names;
  std::vector<Team> teams;
  std::int64_t unreadable = 0;
};

// The user's kept teams with their members. Every operation is one transaction on the store's
// worker; failures reach the caller through the future with the type they were raised with.
// - findPage / count: as for players, on the team's name; each team with its members in order.
// - findTeamsOfPlayers: the user's teams that hold any of the players, by name: the teams that
//   deleting those players deletes too. A team whose own row reads is named even when a member's row
//   does not (it is then not read whole); the teams whose own row cannot be read go as well, and are
//   counted apart.
//   These three leave out a team that cannot be read (its row or its list of members damaged, as a
//   recovery leaves a team it could not find every member of, or a member that cannot be read) and
//   log it; offset, limit and count count the teams that read, and a page counts in its
//   `unreadable` all of the user's teams it left out. Any other failure reaches the caller.
// - save: refused with TeamNameExistsException when another team of the user bears the name
//   (letter case ignored; a team row that cannot be read bears no name), and with
//   PlayerNameExistsException when a member new to the store is named like a player of the user or
//   like another new member. The member list is the whole new membership, in order: members left out
//   lose their link and order text for the team, members whose row is gone are left out. The user's
//   statistics rows of that name are bound to the team.
// - deleteByIds / deleteAll: the teams; their members lose their links and order texts for them.
class TeamsRepository {
 public:
  static constexpr std::string_view kTypeName = "TeamsRepository";
  virtual ~TeamsRepository() = default;

  virtual QFuture<ParticipantsPage<Team>> findPage(const PageQuery& query, std::int64_t userId) = 0;
  virtual QFuture<std::int64_t> count(const CountQuery& query, std::int64_t userId) = 0;
  virtual QFuture<TeamsOfPlayers> findTeamsOfPlayers(const std::vector<std::int64_t>& playerIds,
                                                     std::int64_t userId) = 0;
  virtual QFuture<Team> save(const Team& team, const User& user) = 0;
  virtual QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) = 0;
  virtual QFuture<void> deleteAll() = 0;
};

}  // namespace qv
