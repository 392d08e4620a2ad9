/*
 * Gives the generic storage use cases an Around-the-clock form by binding them to
 * AtcGamesRepository. Each one is a class of its own, not an alias, so that it can carry its own
 * kTypeName, and it takes over the constructors of its base. Only the get use case adds behaviour:
 * a second read that goes to the lighter statistics page.
 */
#pragma once

#include <string_view>

#include "repositories/atc/atc_games_repository.h"
#include "repositories/frame/games_use_cases.h"

namespace qv {

// The storage use cases of Around-the-clock games (see games_use_cases.h).

using SaveAtcGameParams = SaveGameParams<AtcGame>;
using GetAtcGamesParams = GetGamesParams;
using CountAtcGamesParams = CountGamesParams;
using DeleteAtcGamesParams = DeleteGamesParams;

class SaveAtcGameUseCase : public SaveGameUseCase<AtcGamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "SaveAtcGameUseCase";
  using SaveGameUseCase::SaveGameUseCase;
};
class GetAtcGamesUseCase : public GetGamesUseCase<AtcGamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "GetAtcGamesUseCase";
  using GetGamesUseCase::GetGamesUseCase;
  // The same page with no more of each game than the statistics tables read (see
  // AtcGamesRepository::findStatisticsPage).
  QFuture<AtcGamesPage> callForStatistics(const GetAtcGamesParams& params) const {
    // The user is no part of PageQuery, so it travels as a separate argument. Sorting, filters,
    // offset and limit go through unchanged, with no range check here.
    return repository_->findStatisticsPage(
        PageQuery{params.sortFlags, params.filters, params.offset, params.limit}, params.user);
  }
};
class CountAtcGamesUseCase : public CountGamesUseCase<AtcGamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "CountAtcGamesUseCase";
  using CountGamesUseCase::CountGamesUseCase;
};
class DeleteAtcGamesUseCase : public DeleteGamesUseCase<AtcGamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "DeleteAtcGamesUseCase";
  using DeleteGamesUseCase::DeleteGamesUseCase;
};
class DeleteAllAtcGamesUseCase : public DeleteAllGamesUseCase<AtcGamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "DeleteAllAtcGamesUseCase";
  using DeleteAllGamesUseCase::DeleteAllGamesUseCase;
};

}  // namespace qv
