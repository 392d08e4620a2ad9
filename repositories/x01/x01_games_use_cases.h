/*
 * Gives the shared game storage use cases their X01 form by binding them to the X01 games
 * repository. The parameter records are plain aliases, while each use case is a class of its own
 * with inherited constructors.
 */
#pragma once

#include <string_view>

#include "repositories/frame/games_use_cases.h"
#include "repositories/x01/x01_games_repository.h"

namespace qv {

// The storage use cases of X01 games (see games_use_cases.h).

using SaveX01GameParams = SaveGameParams<X01Game>;
using GetX01GamesParams = GetGamesParams;
using CountX01GamesParams = CountGamesParams;
using DeleteX01GamesParams = DeleteGamesParams;

// A derived class rather than an alias, so that it is a distinct type and can carry its own
// kTypeName; the behaviour comes from the base.
class SaveX01GameUseCase : public SaveGameUseCase<X01GamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "SaveX01GameUseCase";
  using SaveGameUseCase::SaveGameUseCase;
};
class GetX01GamesUseCase : public GetGamesUseCase<X01GamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "GetX01GamesUseCase";
  using GetGamesUseCase::GetGamesUseCase;
};
class CountX01GamesUseCase : public CountGamesUseCase<X01GamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "CountX01GamesUseCase";
  using CountGamesUseCase::CountGamesUseCase;
};
class DeleteX01GamesUseCase : public DeleteGamesUseCase<X01GamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "DeleteX01GamesUseCase";
  using DeleteGamesUseCase::DeleteGamesUseCase;
};
// Deleting everything has no parameter alias above, unlike the other four.
class DeleteAllX01GamesUseCase : public DeleteAllGamesUseCase<X01GamesRepository> {
 public:
  static constexpr std::string_view kTypeName = "DeleteAllX01GamesUseCase";
  using DeleteAllGamesUseCase::DeleteAllGamesUseCase;
};

}  // namespace qv
