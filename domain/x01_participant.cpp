/*
 * Gives uniform access to the score of a player, bot or team by visiting whichever one is held,
 * and changes it through that type's own copyWith.
 */
#include "domain/x01_participant.h"

#include <stdexcept>

#include "domain/value/participant_variant_impl.h"

namespace qv {

AnyX01GameScore IX01Participant::gameScore() const {
  return std::visit([](const auto& p) -> AnyX01GameScore { return p->gameScore; }, kind_);
}

IX01Participant IX01Participant::copyWith(Copy copy) const {
  return std::visit(
      [&](const auto& p) -> IX01Participant {
        using Own = std::decay_t<decltype(p)>;
        using Score = decltype(Own::Data::gameScore);
        typename Own::Copy own;
        own.startedFirst = copy.startedFirst;
        own.gameStatistics = copy.gameStatistics;
        // Three cases: null is passed on as null, a value is checked and unwrapped, and unset
        // leaves own.gameScore unset. Null must be handled first, as the branch below dereferences
        // the value.
        if (copy.gameScore.isNull()) {
          own.gameScore = std::nullopt;
        } else if (copy.gameScore.isSet()) {
          const Score* score = std::get_if<Score>(&*copy.gameScore.value());
          if (score == nullptr) {
            throw std::invalid_argument("IX01Participant::copyWith: wrong kind of game score for " +
                                        std::string(Own::kTypeId));
          }
          own.gameScore = *score;
        }
        return p.copyWith(std::move(own));
      },
      kind_);
}

void IX01Participant::ensureDependencies() { detail::ensureAll<X01GameScore, X01GameStatistics>(); }

template class ParticipantVariant<IX01Participant, X01Player, X01Bot, X01Team>;

}  // namespace qv
