/*
 * Defines the two values kept for a Cricket target number: its status and its hit counters. Args
 * requires all their fields, so there is no default constructor, and zero() supplies the starting
 * counters. Copies read the source back into Args through the schema, then overlay the changes.
 */
#include "domain/cricket_target_number.h"

#include "domain/value/domain_value_impl.h"

namespace qv {

CricketTargetNumberStatus::CricketTargetNumberStatus(Args args)
    : DomainValue(CricketTargetNumberStatusData{
          .enabled = std::move(args.enabled).get(),
          .closed = std::move(args.closed).get(),
      }) {}

const auto& CricketTargetNumberStatus::schema() {
  // The dependency list is empty because both fields are plain bools, with no nested domain type
  // to prepare.
  static const auto table = detail::schema<CricketTargetNumberStatusData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("enabled", &Data::enabled, &Args::enabled),
      detail::field("closed", &Data::closed, &Args::closed));
  return table;
}

CricketTargetNumberStatus CricketTargetNumberStatus::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  // The two flags change independently: setting closed on a number with enabled true and closed
  // false gives true for both.
  detail::take(args.enabled, copy.enabled);
  detail::take(args.closed, copy.closed);
  return CricketTargetNumberStatus(std::move(args));
}

template class DomainValue<CricketTargetNumberStatus, CricketTargetNumberStatusData>;

// The counters are stored as given, with no check that they agree. For one treble the caller
// passes darts 1, total 3 and trebles 1.
CricketTargetNumber::CricketTargetNumber(Args args)
    : DomainValue(CricketTargetNumberData{
          .score = std::move(args.score).get(),
          .darts = std::move(args.darts).get(),
          .total = std::move(args.total).get(),
          .totalToScore = std::move(args.totalToScore).get(),
          .singles = std::move(args.singles).get(),
          .doubles = std::move(args.doubles).get(),
          .trebles = std::move(args.trebles).get(),
      }) {}

const auto& CricketTargetNumber::schema() {
  static const auto table = detail::schema<CricketTargetNumberData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("score", &Data::score, &Args::score),
      detail::field("darts", &Data::darts, &Args::darts), detail::field("total", &Data::total, &Args::total),
      detail::field("totalToScore", &Data::totalToScore, &Args::totalToScore),
      detail::field("singles", &Data::singles, &Args::singles),
      detail::field("doubles", &Data::doubles, &Args::doubles),
      detail::field("trebles", &Data::trebles, &Args::trebles));
  return table;
}

CricketTargetNumber CricketTargetNumber::copyWith(Copy copy) const {
  // Related counters are not adjusted: raising doubles from 1 to 2 leaves darts and total as they
  // were, so the caller must pass those as well.
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.score, copy.score);
  detail::take(args.darts, copy.darts);
  detail::take(args.total, copy.total);
  detail::take(args.totalToScore, copy.totalToScore);
  detail::take(args.singles, copy.singles);
  detail::take(args.doubles, copy.doubles);
  detail::take(args.trebles, copy.trebles);
  return CricketTargetNumber(std::move(args));
}

CricketTargetNumber CricketTargetNumber::zero() {
  // Built once on first use, then returned by value, so callers cannot alter the shared instance.
  static const CricketTargetNumber kZero(
      {.score = 0, .darts = 0, .total = 0, .totalToScore = 0, .singles = 0, .doubles = 0, .trebles = 0});
  return kZero;
}

template class DomainValue<CricketTargetNumber, CricketTargetNumberData>;

}  // namespace qv
