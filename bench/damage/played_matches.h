#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace qv::bench {

enum class PlayedGame { x01, cricket, atc };

// The game's name in the bench's lines: "x01", "cricket" or "atc".
std::string_view playedGameName(PlayedGame game);

// How long each match runs. usual: 1 or 2 sets of 2 or 3 legs, three of four darts on the
// Around-the-clock pad a hit. lengthy: 3 sets of 3 legs, one dart of three a hit, so that an
// Around-the-clock participant's log runs to hundreds of darts and each of its rows over several pages.
enum class MatchLength { usual, lengthy };

// What a fill left in the store.
struct PlayedStore {
  int games = 0;  // matches played, each one stored game
  int saves = 0;  // saves of them all, mid-match, mid bot turn and at the end
};

// Fills a new store in `dir` (its default user included) with `matches` matches of each of `games`,
// one of each in turn, played through the game's controller over the store's repositories as the
// app plays them: line-ups with bots and teams, sets and legs, undos, a save and resume on a new controller
// now and then, a save while a bot's visit is under way, and the finished match saving itself for the loaded
// user. Every choice comes from `seed`, the clock is a manual one. `stamped` false saves every game as a
// revision before the game rows' stamp did, with no stamp. Needs a QCoreApplication on this thread;
// throws when a save fails or a match does not finish.
PlayedStore fillWithPlayedMatches(const std::filesystem::path& dir, const std::vector<PlayedGame>& games,
                                  int matches, std::uint64_t seed, MatchLength length = MatchLength::usual,
                                  bool stamped = true);

}  // namespace qv::bench
