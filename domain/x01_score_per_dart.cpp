/*
 * Holds the darts of the visit being entered and adds up their points. A dart that was not given
 * has no default score put in its place, so a missing dart stays distinct from one that scored 0.
 */
#include "domain/x01_score_per_dart.h"

#include "domain/value/domain_value_impl.h"
#include "domain/x01_score.h"

namespace qv {

X01ScorePerDart::X01ScorePerDart() : X01ScorePerDart(Args{}) {}

X01ScorePerDart::X01ScorePerDart(Args args)
    : DomainValue(X01ScorePerDartData{
          .dart1 = std::move(args.dart1),
          .dart2 = std::move(args.dart2),
          .dart3 = std::move(args.dart3),
      }) {}

const auto& X01ScorePerDart::schema() {
  static const auto table = detail::schema<X01ScorePerDartData, Args>(
      kTypeId, &detail::ensureAll<X01Score>, detail::field("dart1", &Data::dart1, &Args::dart1),
      detail::field("dart2", &Data::dart2, &Args::dart2), detail::field("dart3", &Data::dart3, &Args::dart3));
  return table;
}

X01ScorePerDart X01ScorePerDart::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.dart1, copy.dart1);
  detail::take(args.dart2, copy.dart2);
  detail::take(args.dart3, copy.dart3);
  return X01ScorePerDart(std::move(args));
}

std::int64_t X01ScorePerDart::total() const {
  std::int64_t sum = 0;
  // Looping over pointers avoids copying the optional scores. The first dereference reaches the
  // optional, the second the score inside it. Darts of 60 and 57 with no third give 117.
  for (const auto* dart : {&data().dart1, &data().dart2, &data().dart3}) {
    if (*dart) sum += (**dart)->number;
  }
  return sum;
}

template class DomainValue<X01ScorePerDart, X01ScorePerDartData>;

}  // namespace qv
