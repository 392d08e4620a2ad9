/*
 * Binds the shared game use cases to CricketGamesRepository, with one class each for save, get,
 * count, delete and delete-all. Each class adds only a type name and inherits its base's
 * constructors, so construction and behaviour come from the shared templates. The save parameters
 * are typed by CricketGame; the get, count and delete parameters are aliases of non-template
 * types, so overloads cannot tell them from another game's.
 */
#pragma once

#include <string_view>

#include "repositories/cricket/cricket_games_repository.h"
#include "repositories/frame/games_use_cases.h"

namespace qv {

// The storage use cases of Cricket games (see games_use_cases.h).

using SaveCricketGameParams = SaveGameParams<CricketGame>;
using GetCricketGamesParams = GetGamesParams;
using CountCricketGamesParams = CountGamesParams;
using DeleteCricketGamesParams = DeleteGamesParams;

class SaveCricketGameUseCase : public SaveGameUseCase<CricketGamesRepository> {
 public:
  // A literal, not derived from the class, so a rename must change both.
  static constexpr std::string_view kTypeName = "SaveCricketGameUseCase";
  using SaveGameUseCase::SaveGameUseCase;
};
class GetCricketGamesUseCase : public GetGamesUseCase<CricketGamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "GetCricketGamesUseCase";
  using GetGamesUseCase::GetGamesUseCase;
};
class CountCricketGamesUseCase : public CountGamesUseCase<CricketGamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "CountCricketGamesUseCase";
  using CountGamesUseCase::CountGamesUseCase;
};
class DeleteCricketGamesUseCase : public DeleteGamesUseCase<CricketGamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "DeleteCricketGamesUseCase";
  using DeleteGamesUseCase::DeleteGamesUseCase;
};
class DeleteAllCricketGamesUseCase : public DeleteAllGamesUseCase<CricketGamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "DeleteAllCricketGamesUseCase";
  using DeleteAllGamesUseCase::DeleteAllGamesUseCase;
};

}  // namespace qv
