/*
 * Builds, describes and copies one participant's record of won sets and legs. A copy passes
 * through the schema into constructor arguments and back into a new value.
 */
#include "domain/legs_and_sets_wins.h"

#include "domain/value/domain_value_impl.h"

namespace qv {

LegsAndSetsWins::LegsAndSetsWins() : LegsAndSetsWins(Args{}) {}

LegsAndSetsWins::LegsAndSetsWins(Args args)
    : DomainValue(LegsAndSetsWinsData{
          .id = args.id.value_or(0),
          .sets = std::move(args.sets).value_or(std::vector<std::int64_t>{}),
          .legs = std::move(args.legs).value_or(OrderedMap<std::string, std::vector<std::int64_t>>{}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

// The return type is deduced, so this body must stand above copyWith, which calls it.
const auto& LegsAndSetsWins::schema() {
  static const auto table = detail::schema<LegsAndSetsWinsData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("id", &Data::id, &Args::id),
      detail::field("sets", &Data::sets, &Args::sets), detail::field("legs", &Data::legs, &Args::legs),
      detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

LegsAndSetsWins LegsAndSetsWins::copyWith(Copy copy) const {
  // Carries id and uid over; without this the constructor would use id 0 and generate a uid.
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.sets, copy.sets);
  detail::take(args.legs, copy.legs);
  return LegsAndSetsWins(std::move(args));
}

// Matches the extern template declaration in the header, so the base class code is emitted here.
template class DomainValue<LegsAndSetsWins, LegsAndSetsWinsData>;

}  // namespace qv
