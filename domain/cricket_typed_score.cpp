/*
 * Holds up to three typed darts and a flag for the end of the round. The flag is stored as given,
 * not worked out from the darts.
 */
#include "domain/cricket_typed_score.h"

#include "domain/cricket_score.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

CricketTypedScore::CricketTypedScore() : CricketTypedScore(Args{}) {}

// A dart not given stays empty, which differs from a miss, itself a dart with number 0.
CricketTypedScore::CricketTypedScore(Args args)
    : DomainValue(CricketTypedScoreData{
          .dart1 = std::move(args.dart1),
          .dart2 = std::move(args.dart2),
          .dart3 = std::move(args.dart3),
          .isRoundFinished = args.isRoundFinished.value_or(false),
      }) {}

const auto& CricketTypedScore::schema() {
  // The darts are nested CricketScore values, so that type is named as a dependency.
  static const auto table = detail::schema<CricketTypedScoreData, Args>(
      kTypeId, &detail::ensureAll<CricketScore>, detail::field("dart1", &Data::dart1, &Args::dart1),
      detail::field("dart2", &Data::dart2, &Args::dart2), detail::field("dart3", &Data::dart3, &Args::dart3),
      detail::field("isRoundFinished", &Data::isRoundFinished, &Args::isRoundFinished));
  return table;
}

CricketTypedScore CricketTypedScore::copyWith(Copy copy) const {
  // Setting dart2 alone keeps dart1, dart3 and the flag, so finishing a round needs
  // isRoundFinished set explicitly.
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.dart1, copy.dart1);
  detail::take(args.dart2, copy.dart2);
  detail::take(args.dart3, copy.dart3);
  detail::take(args.isRoundFinished, copy.isRoundFinished);
  return CricketTypedScore(std::move(args));
}

template class DomainValue<CricketTypedScore, CricketTypedScoreData>;

}  // namespace qv
