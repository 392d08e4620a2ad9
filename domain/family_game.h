#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/enums.h"
#include "domain/value/domain_value.h"

namespace qv {

// The match record every game family shares. A traits struct `G` names the final class (Game),
// Participant, Settings, the family's Copy record (families differ in which fields a copy may
// clear), the stored kTypeId and whether the current and viewed participant default to the first
// one (kDefaultToFirstParticipant). Instantiated once per family in that family's source.

template <class G>
struct FamilyGameData {
  std::int64_t id;
  std::string currentParticipantId;
  std::string viewParticipantId;
  GameStatus status;
  OrderedMap<std::string, typename G::Participant> participants;
  std::optional<typename G::Participant> winner;
  typename G::Settings settings;
  DateTime date;
  std::string uid;
};

template <class G>
class FamilyGame : public DomainValue<typename G::Game, FamilyGameData<G>> {
 public:
  static constexpr std::string_view kTypeId = G::kTypeId;
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::string> currentParticipantId = unset;
    Arg<std::string> viewParticipantId = unset;
    Arg<GameStatus> status = unset;
    Arg<OrderedMap<std::string, typename G::Participant>> participants = unset;
    Arg<typename G::Participant> winner = unset;
    Arg<typename G::Settings> settings = unset;
    Arg<DateTime> date = unset;
    Arg<std::string> uid = unset;
  };
  using Traits = G;
  using Copy = typename G::Copy;

  FamilyGame();
  explicit FamilyGame(Args args);
  typename G::Game copyWith(Copy copy) const;

  static const auto& schema();

 private:
  static std::string defaultParticipantId(const Args& args);
};

}  // namespace qv
