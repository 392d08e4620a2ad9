// Bit flips in a copy of a filled store, read back in a child process per trial:
//   bitflip_bench [trials=100] [flips=10] [games=300] [seed=1] [anywhere|lists]
// Fills a store with X01 games, reads them back as the reference, then for each trial copies the
// data file, flips `flips` random bits in it (anywhere, or with "lists" in one of the low two
// bytes of an id in an id list: an index, a link's list or a relation) and runs itself as a child
// that opens the copy and reads every game through the games repository (page and count). When the
// open refuses the copy as damaged, the child recovers it as the app does (the recovered store in
// its place, the count of games not recovered from the dialog) and reads that. Each trial is one of:
//   unaffected  every game read back equal to the reference
//   clean       the damage was reported: the read failed, or the page counted the unreadable
//               games; every game that was listed is equal to the reference
//   recovered   the open refused the copy as damaged and the recovery's store lists only games
//               equal to the reference; every other game is counted as not recovered or unreadable
//   refused     the copy could neither be opened nor recovered
//   wrong       a listed game differs from the reference, or a game is missing without being
//               counted (a silently shorter list), or the count disagrees
//   crash       the child died from a signal or hung
// Prints trials=... unaffected=... clean=... recovered=... refused=... wrong=... crash=... (a figure
// per kind) and games_not_recovered=..., the games the recovered trials lost in all.
//
//   bitflip_bench --salvage [x01=300] [cricket=40] [atc=40] [played=6] [by_game=80]
// Fills a store with games of the three games, saved in turn (each with its statistics, one game at
// a time, as the app saves them), then damages copies of it as a page scan must mend: cut to 90 %, both
// header pages zeroed, and the root page of each of the largest statistics trees zeroed. Each copy
// is recovered in a child as the app recovers it and every game read back. Prints
// cut90_games_pct, headers_lost_games_pct and root_lost_games_pct (games read back equal to the
// reference, of all), recovered_wrong (games read back but different), count_error (the sum over
// trials of |games the recovery reports lost - games actually lost|) and recover_ms (the slowest
// recovery). Then, over at least ten trials each: headers_plus_page_wrong (games read back but
// different, with both headers and one more page of the trees' entries zeroed, the pages spread
// through the file), stale_copies_wrong (the same, and both headers alone, on a store whose games
// were each saved twice, so that free pages hold their older rows) and foreign_counts_error (the
// count error where the dialog gives a count, with the row-counts file of another store at the same
// commit beside the damaged one; a count it says it cannot know is no error here);
// saved_twice_cut90_wrong is the store saved twice cut to 90 %.
// Last, stores of matches played through the game controllers (four seeded stores per game, of
// `played` - 1 up to `played` + 2 matches, and four of the three games in turn, from `played` / 2
// of each; as played_matches.h plays them: bots, teams, sets and legs, undos, saves with resumes, a
// save during a bot's visit, each game saved many times) are cut to 75, 80, 82, 85, 87, 90, 92, 95
// and 97 % of their size and recovered: lost_rows_cut_wrong counts the games read back but
// different from their last save, plus the trials whose count of games not recovered, where the
// dialog gives one, is not the games that did not come back whole; played_cut_games and
// played_cut_whole are those stores' games over all their trials and how many came back whole.
// The same stores saved as a revision before the game rows' stamp saved them, then opened once with
// today's code until its stamping of their games is done, are cut and counted the same way:
// prestamp_cut_wrong, prestamp_cut_games and prestamp_cut_whole.
// The first stores (not the revision's) also lose both headers and are cut to 60 and 90 %:
// headers_lost_cut_games_pct is the games back whole against the same cuts with their headers kept,
// headers_lost_cut_wrong counted as lost_rows_cut_wrong is.
// Then large_rows_headers_lost_games_pct: four stores of `played` / 2 up to `played` / 2 + 3 lengthy
// Around-the-clock matches (3 sets of 3 legs, one dart of three a hit, so that the participants' rows
// are long logs and the first pages of the file mostly their overflow runs), both headers zeroed.
// Last, by game: four stores of `by_game` up to `by_game` + 3 played matches of each game lose both
// headers and are cut to 60 and 90 %: headers_lost_cut_games_pct_x01, _cricket and _atc are the games
// back whole against the same cuts with the headers kept, and their trials count in
// headers_lost_cut_wrong. `bitflip_bench --headers-lost-cut [by_game=80]` runs that part alone.
// BITFLIP_VERBOSE names every trial, every wrong game and the first difference of each trial.

#include <lmdb.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/store_opening.h"
#include "bench/damage/played_matches.h"
#include "domain/game.h"
#include "platform/objectstore/data_file_check.h"
#include "platform/objectstore/row_counts_file.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/store_recovery.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/cricket/cricket_agg_stats_store.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/recovery/recover_store_use_case.h"
#include "repositories/stamping/older_games_stamping.h"
#include "repositories/x01/x01_agg_stats_store.h"
#include "repositories/x01/x01_game_writer.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_store.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/atc_game_builder.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/default_user.h"
#include "tests/support/x01_game_builder.h"

namespace {

using namespace qv;
namespace fs = std::filesystem;

constexpr std::int64_t kAllGames = 100'000;

// A game's JSON without what every read makes anew: the uid of the typing state, which is not stored.
void dropFreshUids(nlohmann::json& value) {
  if (value.is_object()) {
    if (const auto typed = value.find("typed_score"); typed != value.end() && typed->is_object())
      typed->erase("uid");
    for (auto& [key, child] : value.items()) dropFreshUids(child);
  } else if (value.is_array()) {
    for (auto& child : value) dropFreshUids(child);
  }
}

std::string comparable(const X01Game& game) {
  nlohmann::json json = nlohmann::json::parse(game.toJson());
  dropFreshUids(json);
  return json.dump();
}

// Every game of the user, as JSON by uid; throws what the repository throws.
struct ReadBack {
  std::map<std::string, std::string> games;
  std::int64_t unreadable = 0;
  std::int64_t count = 0;
};

ReadBack readAll(const fs::path& dir, const User& user) {
  auto store =
      std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(store);
  X01GamesRepositoryImpl games(holder);
  ReadBack out;
  const X01GamesPage page = games.findPage(PageQuery{0, {}, 0, kAllGames}, user).result();
  for (const X01Game& game : page.games) out.games[game->uid] = comparable(game);
  out.unreadable = page.unreadable;
  out.count = games.count(CountQuery{0, {}}, user).result();
  return out;
}

// Compares a read with the reference and prints "<kind> listed=.. unreadable=.. wrong=.. missing=..
// count=.. lost=..".
void printRead(const char* kind, const ReadBack& read, const std::map<std::string, std::string>& reference,
               std::int64_t lost) {
  std::int64_t wrong = 0;
  for (const auto& [uid, json] : read.games) {
    const auto it = reference.find(uid);
    if (it == reference.end() || it->second != json) {
      if (wrong == 0 && std::getenv("BITFLIP_VERBOSE") != nullptr)
        std::fprintf(stderr, "%s\n%s\n", it == reference.end() ? "(none)" : it->second.c_str(), json.c_str());
      ++wrong;
    }
  }
  const auto listed = static_cast<std::int64_t>(read.games.size());
  const std::int64_t missing =
      static_cast<std::int64_t>(reference.size()) - (listed - wrong) - read.unreadable - lost;
  std::printf("%s listed=%lld unreadable=%lld wrong=%lld missing=%lld count=%lld lost=%lld\n", kind,
              static_cast<long long>(listed), static_cast<long long>(read.unreadable),
              static_cast<long long>(wrong), static_cast<long long>(missing),
              static_cast<long long>(read.count), static_cast<long long>(lost));
}

// The child: prints one line, "refused <why>", "read_error", or what printRead prints ("read ..."
// for the copy itself, "recovered ..." for its recovery).
int readTrial(const fs::path& dir, const fs::path& referenceFile) {
  std::ifstream in(referenceFile);
  std::string userJson;
  std::getline(in, userJson);
  const User user = User::fromJson(userJson);
  std::map<std::string, std::string> reference;
  for (std::string uid, json; std::getline(in, uid) && std::getline(in, json);) reference[uid] = json;

  fs::path readFrom = dir;
  std::int64_t lost = 0;
  bool recovered = false;
  bool countKnown = true;
  try {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = dir});
  } catch (const objectstore::StorageError& e) {
    if (e.detail().find("damaged") == std::string::npos) {
      std::printf("refused %s\n", e.detail().c_str());
      return 0;
    }
    try {
      const StoreRecoveryOutcome outcome = recoverAppStore(QString::fromStdString(dir.string()), {});
      readFrom = dir;
      recovered = true;
      // The games the dialog says were not recovered, of which the page counts the unreadable.
      if (outcome.countKnown) lost = outcome.gamesNotRecovered;
      countKnown = outcome.countKnown;
    } catch (const std::exception& failure) {
      std::printf("refused recovery failed: %s\n", failure.what());
      return 0;
    }
  } catch (const std::exception& e) {
    std::printf("refused %s\n", e.what());
    return 0;
  }
  ReadBack read;
  try {
    read = readAll(readFrom, user);
  } catch (const std::exception&) {
    std::printf(!recovered ? "read_error\n" : "refused read_error after recovery\n");
    return 0;
  }
  // A count the dialog says it cannot know hides nothing: it is the games not listed.
  if (!countKnown)
    lost = static_cast<std::int64_t>(reference.size()) - static_cast<std::int64_t>(read.games.size());
  printRead(!recovered ? "read" : "recovered", read, reference, recovered ? lost - read.unreadable : 0);
  return 0;
}

struct Filled {
  User user;
  std::size_t games;
};

Filled fill(const fs::path& dir, int gameCount) {
  auto store = objectstore::Store::open(buildStoreModel(), {.directory = dir});
  const User user = testing::putDefaultUser(*store);
  store->runInTransaction(objectstore::TxMode::write, [&] {
    for (int i = 0; i < gameCount; ++i) {
      testing::X01GameShape shape{
          .setsPlayed = 1 + i % 2, .legsPerSet = 2 + i % 3, .visitsPerLeg = 4 + i % 5};
      shape.dateMs += i * 60'000;
      shape.namePrefix = "P" + std::to_string(i % 7);
      X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game(shape), user});
    }
  });
  return {user, static_cast<std::size_t>(gameCount)};
}

enum class Outcome { unaffected, clean, recovered, refused, wrong, crash };

Outcome classify(int status, const std::string& line, std::size_t gameCount, long long& lostGames) {
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Outcome::crash;
  if (line.rfind("refused", 0) == 0) return Outcome::refused;
  if (line.rfind("read_error", 0) == 0) return Outcome::clean;
  const bool recovered = line.rfind("recovered", 0) == 0;
  long long listed = -1, unreadable = -1, wrong = -1, missing = -1, count = -1, lost = -1;
  if (std::sscanf(line.c_str() + line.find(' '),
                  " listed=%lld unreadable=%lld wrong=%lld missing=%lld count=%lld lost=%lld", &listed,
                  &unreadable, &wrong, &missing, &count, &lost) != 6)
    return Outcome::crash;
  if (wrong > 0 || missing > 0) return Outcome::wrong;
  if (listed + unreadable != count) return Outcome::wrong;
  if (recovered) {
    lostGames += lost + unreadable;
    return Outcome::recovered;
  }
  if (unreadable > 0) return Outcome::clean;
  return static_cast<std::size_t>(listed) == gameCount ? Outcome::unaffected : Outcome::wrong;
}

// Where the ids of the file's id lists lie: the offset of each listed 8-byte id.
std::vector<std::uint64_t> listedIdOffsets(const fs::path& dir) {
  std::vector<std::uint64_t> offsets;
  objectstore::detail::SalvageVisitor visitor;
  visitor.wanted = [](const std::string& name) {
    return !name.empty() && (name[0] == 'i' || name[0] == 'x' || name[0] == 'r' || name[0] == 'b');
  };
  visitor.entry = [&](const objectstore::detail::SalvagedEntry& entry) {
    if (entry.value.size() == sizeof(std::int64_t)) offsets.push_back(entry.valueOffset);
  };
  objectstore::detail::salvageDataFile(dir, visitor);
  return offsets;
}

// Runs this program as the child on `dir`; its one output line and its wait status.
std::pair<std::string, int> runChild(const std::string& self, const fs::path& dir, const fs::path& reference,
                                     const char* mode = "--read") {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(self.c_str(), self.c_str(), mode, dir.c_str(), reference.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(fds[1]);
  // A hung child counts as a crash: killed after 60 seconds.
  std::thread watchdog([child] {
    for (int i = 0; i < 600; ++i) {
      if (::kill(child, 0) != 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(child, SIGKILL);
  });
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof(buffer))) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  watchdog.join();
  return {out, status};
}

// --salvage: the three games, each saved as the app saves it.

std::string comparableGame(const std::string& json) {
  nlohmann::json value = nlohmann::json::parse(json);
  dropFreshUids(value);
  return value.dump();
}

// Every game of every user of the store in `dir`, as JSON by "<game>:<uid>".
std::map<std::string, std::string> readAllGames(const fs::path& dir) {
  auto store =
      std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(store);
  const std::vector<User> users = storeUsers(*store);
  std::map<std::string, std::string> out;
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    typename GamesStoreOf<Game>::Repository games(holder);
    for (const User& user : users) {
      for (const Game& game : games.findPage(PageQuery{0, {}, 0, kAllGames}, user).result().games) {
        std::string key(GamesStoreOf<Game>::kEntity);
        key += ":" + game->uid;
        out[key] = comparableGame(game.toJson());
      }
    }
  });
  return out;
}

// `savedTwice`: each game is saved first as still in play and then finished, as the app saves a match
// at a quit and at its end, so that free pages hold the older copy of its rows.
void fillThreeGames(const fs::path& dir, int x01, int cricket, int atc, bool savedTwice = false) {
  auto store =
      std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(store);
  const User user = testing::putDefaultUser(*store);
  X01GamesRepositoryImpl x01Games(holder);
  X01PlayerAggStatsRepositoryImpl x01Stats(holder);
  CricketGamesRepositoryImpl cricketGames(holder);
  CricketPlayerAggStatsRepositoryImpl cricketStats(holder);
  AtcGamesRepositoryImpl atcGames(holder);
  auto saveGame = [&](auto& games, const auto& game) {
    if (!savedTwice) {
      games.save(game, user).waitForFinished();
      return;
    }
    const std::int64_t id = games.save(game.copyWith({.status = GameStatus::onGoing}), user).result();
    games.save(game.copyWith({.id = id}), user).waitForFinished();
  };
  auto saveX01 = [&](int i) {
    testing::X01GameShape shape{.setsPlayed = 1 + i % 2, .legsPerSet = 2 + i % 3, .visitsPerLeg = 4 + i % 5};
    if (i % 5 == 0) shape.kinds = {testing::X01Kind::player, testing::X01Kind::team};
    shape.dateMs += i * 60'000;
    shape.namePrefix = "P" + std::to_string(i % 7);
    const X01Game game = testing::makeX01Game(shape);
    saveGame(x01Games, game);
    std::vector<X01Player> players;
    for (const auto& [uid, p] : game->participants)
      if (p.player()) players.push_back(*p.player());
    x01Stats.saveGameStatistics(players, game, user).waitForFinished();
  };
  auto saveCricket = [&](int i) {
    testing::CricketGameShape shape{
        .setsPlayed = 1 + i % 2, .legsPerSet = 2 + i % 2, .roundsPerLeg = 4 + i % 4};
    shape.dateMs += i * 60'000;
    const CricketGame game = testing::makeCricketGame(shape);
    saveGame(cricketGames, game);
    std::vector<CricketPlayer> players;
    for (const auto& [uid, p] : game->participants)
      if (p.player()) players.push_back(*p.player());
    cricketStats.saveGameStatistics(players, game, user).waitForFinished();
  };
  auto saveAtc = [&](int i) {
    saveGame(atcGames, testing::playedAtcGame(GameStatus::finished, 60 + i, "Ann" + std::to_string(i)));
  };
  // The three games in turn, each at its own pace, as a player who plays them all saves them.
  int done[3] = {0, 0, 0};
  const int of[3] = {x01, cricket, atc};
  for (int n = 0; n < x01 + cricket + atc; ++n) {
    int next = -1;
    for (int k = 0; k < 3; ++k) {
      if (done[k] >= of[k]) continue;
      if (next < 0 || static_cast<long long>(done[k]) * of[next] < static_cast<long long>(done[next]) * of[k])
        next = k;
    }
    const int i = done[next]++;
    if (next == 0) saveX01(i);
    if (next == 1) saveCricket(i);
    if (next == 2) saveAtc(i);
  }
}

// The child of --salvage: recovers `dir` as the app does and prints "salvaged whole=.. wrong=..
// reported=.. known=.. ms=..", or "refused <why>".
int salvageTrial(const fs::path& dir, const fs::path& referenceFile) {
  std::ifstream in(referenceFile);
  std::map<std::string, std::string> reference;
  for (std::string key, json; std::getline(in, key) && std::getline(in, json);) reference[key] = json;
  const auto started = std::chrono::steady_clock::now();
  StoreRecoveryOutcome outcome;
  try {
    outcome = recoverAppStore(QString::fromStdString(dir.string()), {});
  } catch (const std::exception& e) {
    std::printf("refused %s\n", e.what());
    return 0;
  }
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  long long whole = 0, wrong = 0;
  for (const auto& [key, json] : readAllGames(dir)) {
    const auto it = reference.find(key);
    if (it != reference.end() && it->second == json) {
      ++whole;
    } else {
      if (std::getenv("BITFLIP_VERBOSE") != nullptr) {
        std::fprintf(stderr, "wrong %s\n", key.c_str());
        if (wrong == 0)
          std::fprintf(stderr, "%s\n%s\n", it == reference.end() ? "(none)" : it->second.c_str(),
                       json.c_str());
      }
      ++wrong;
    }
  }
  std::printf("salvaged whole=%lld wrong=%lld reported=%lld known=%d ms=%lld\n", whole, wrong,
              static_cast<long long>(outcome.gamesNotRecovered), outcome.countKnown ? 1 : 0,
              static_cast<long long>(ms.count()));
  return 0;
}

// The root page of each named tree, from the file's table of its trees.
std::map<std::string, std::pair<std::uint64_t, std::uint16_t>> treeRoots(const fs::path& dir) {
  std::map<std::string, std::pair<std::uint64_t, std::uint16_t>> roots;
  MDB_env* env = nullptr;
  mdb_env_create(&env);
  mdb_env_set_maxdbs(env, 4096);
  if (mdb_env_open(env, dir.c_str(), MDB_RDONLY, 0600) == 0) {
    MDB_txn* txn = nullptr;
    MDB_dbi main = 0;
    MDB_cursor* cursor = nullptr;
    if (mdb_txn_begin(env, nullptr, MDB_RDONLY, &txn) == 0 && mdb_dbi_open(txn, nullptr, 0, &main) == 0 &&
        mdb_cursor_open(txn, main, &cursor) == 0) {
      MDB_val k, v;
      for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST); rc == 0;
           rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
        if (v.mv_size != 48) continue;
        std::uint64_t root = 0;
        std::uint16_t depth = 0;
        std::memcpy(&depth, static_cast<const char*>(v.mv_data) + 6, sizeof(depth));
        std::memcpy(&root, static_cast<const char*>(v.mv_data) + 40, sizeof(root));
        roots[std::string(static_cast<const char*>(k.mv_data), k.mv_size)] = {root, depth};
      }
      mdb_cursor_close(cursor);
    }
    if (txn) mdb_txn_abort(txn);
  }
  mdb_env_close(env);
  return roots;
}

// The pages of the file that hold entries of its trees (rows, lists and relations), in order.
std::vector<std::uint64_t> pagesOfEntries(const fs::path& dir) {
  std::set<std::uint64_t> pages;
  objectstore::detail::SalvageVisitor visitor;
  visitor.wanted = [](const std::string&) { return true; };
  visitor.entry = [&](const objectstore::detail::SalvagedEntry& entry) {
    pages.insert(entry.valueOffset / 4096);
  };
  objectstore::detail::salvageDataFile(dir, visitor);
  return {pages.begin(), pages.end()};
}

// `count` of `pages`, spread evenly.
std::vector<std::uint64_t> spread(const std::vector<std::uint64_t>& pages, std::size_t count) {
  std::vector<std::uint64_t> out;
  for (std::size_t i = 0; i < count && !pages.empty(); ++i)
    out.push_back(pages[(2 * i + 1) * pages.size() / (2 * count)]);
  return out;
}

// A store whose games were filled and read back as the reference, written beside it.
struct BenchStore {
  fs::path dir;
  fs::path referenceFile;
  long long games = 0;
};

// The filled store `name` under `root`, its games read back as the reference; exits when it does not
// read back the `games` it was filled with.
BenchStore referenceOf(const fs::path& root, const std::string& name, int games) {
  BenchStore out{root / name, root / (name + "-reference.txt"), 0};
  const auto reference = readAllGames(out.dir);
  out.games = static_cast<long long>(reference.size());
  if (reference.size() != static_cast<std::size_t>(games)) {
    std::fprintf(stderr, "the undamaged store %s reads back %zu of %d games\n", name.c_str(),
                 reference.size(), games);
    std::exit(1);
  }
  std::ofstream file(out.referenceFile);
  for (const auto& [key, json] : reference) file << key << "\n" << json << "\n";
  return out;
}

BenchStore benchStore(const fs::path& root, const std::string& name, int x01, int cricket, int atc,
                      bool savedTwice) {
  fillThreeGames(root / name, x01, cricket, atc, savedTwice);
  return referenceOf(root, name, x01 + cricket + atc);
}

struct TrialResult {
  long long whole = 0, wrong = 0, reported = 0, ms = 0;
  bool known = false;
  long long countError(long long games) const { return std::llabs((known ? reported : 0) - (games - whole)); }
};

// Copies the store's folder (as the app leaves it: without its lock file), damages the copy's data
// file, recovers it in a child and reads its games back. `counts`: a row-counts file put in the
// copy's own's place.
TrialResult runSalvageTrial(const std::string& self, const BenchStore& store, const fs::path& copy,
                            const std::string& mode, const std::function<void(const fs::path&)>& damage,
                            const fs::path& counts = {}) {
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(store.dir))
    if (entry.path().filename() != "lock.mdb") fs::copy_file(entry.path(), copy / entry.path().filename());
  if (!counts.empty()) fs::copy_file(counts, copy / "row-counts", fs::copy_options::overwrite_existing);
  damage(copy / "data.mdb");
  const auto [line, status] = runChild(self, copy, store.referenceFile, "--salvage-read");
  TrialResult r;
  int known = 0;
  if (!WIFEXITED(status) ||
      std::sscanf(line.c_str(), "salvaged whole=%lld wrong=%lld reported=%lld known=%d ms=%lld", &r.whole,
                  &r.wrong, &r.reported, &known, &r.ms) != 5) {
    std::fprintf(stderr, "%s: %s", mode.c_str(), line.empty() ? "(no output)\n" : line.c_str());
    r.whole = 0;
  }
  r.known = known != 0;
  if (std::getenv("BITFLIP_VERBOSE") != nullptr) std::fprintf(stderr, "%s: %s", mode.c_str(), line.c_str());
  fs::remove_all(copy);
  for (const auto& entry : fs::directory_iterator(copy.parent_path()))
    if (entry.path().filename().string().rfind(copy.filename().string() + "-", 0) == 0)
      fs::remove_all(entry.path());
  return r;
}

// Commits to the store in `dir` until it has made `txn` commits, for a store of another content at
// the same commit number.
void commitUpTo(const fs::path& dir, std::uint64_t txn) {
  auto store = objectstore::Store::open(buildStoreModel(), {.directory = dir});
  UserModel padding({.uid = generateUid(), .name = "padding"});
  while (objectstore::detail::readRowCounts(dir)->txn < txn)
    store->runInTransaction(objectstore::TxMode::write, [&] { store->box<UserModel>().put(padding); });
}

// Opens the store with today's code until the stamping of its games saved before the stamp is done;
// exits when it leaves a game unstamped or changes what a game reads as.
void stampUntilDone(const BenchStore& store) {
  StampingOutcome outcome;
  {
    auto opened = std::shared_ptr<objectstore::Store>(
        objectstore::Store::open(buildStoreModel(), {.directory = store.dir}));
    auto holder = std::make_shared<DatabaseHolder>();
    holder->setStore(opened);
    OlderGamesStamping stamping(holder);
    outcome = stamping.start().result();
  }
  std::ifstream in(store.referenceFile);
  std::map<std::string, std::string> reference;
  for (std::string key, json; std::getline(in, key) && std::getline(in, json);) reference[key] = json;
  if (outcome.stopped || outcome.damaged != 0 || outcome.stamped != store.games ||
      readAllGames(store.dir) != reference) {
    std::fprintf(stderr, "%s: the stamping stamped %lld of %lld games, %lld damaged, and they read %s\n",
                 store.dir.c_str(), static_cast<long long>(outcome.stamped), store.games,
                 static_cast<long long>(outcome.damaged),
                 readAllGames(store.dir) == reference ? "as before" : "otherwise");
    std::exit(1);
  }
}

// What the sweep over stores of played matches found.
struct SweepFigures {
  long long wrong = 0;  // games read back but different, and trials whose count of games lost is not true
  long long games = 0;  // games of the stores, over every trial
  long long whole = 0;  // of them, read back equal to their last save
};

// The same stores with both headers lost as well as cut, against the same cuts with them kept.
struct HeadersLostCutFigures {
  long long wrong = 0;      // as SweepFigures::wrong, of the trials with the headers lost
  long long whole = 0;      // games back whole with the headers lost
  long long keptWhole = 0;  // and with them kept
};

// The file cut to `percent` % of its pages.
void cutTo(const fs::path& file, int percent) {
  fs::resize_file(file, fs::file_size(file) / 4096 * static_cast<std::uintmax_t>(percent) / 100 * 4096);
}

// Both header pages of the file zeroed.
void zeroHeaders(const fs::path& file) {
  const std::vector<char> zeros(2 * 4096, 0);
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// Games read back but different, and the trial itself when the count it gives is not true.
long long sweepWrongOf(const BenchStore& store, const std::string& mode, const TrialResult& r) {
  const bool countWrong = r.known && r.reported != store.games - r.whole;
  if (countWrong && std::getenv("BITFLIP_VERBOSE") != nullptr)
    std::fprintf(stderr, "%s: %lld games reported lost, %lld lost\n", mode.c_str(), r.reported,
                 store.games - r.whole);
  return r.wrong + (countWrong ? 1 : 0);
}

// Stores of each game's matches played through its controller (from `matches` - 1 up, seeded, so
// that the cuts fall on different rows), and of the three games in turn (from half as many of
// each), each cut at every fraction and recovered in a child.
// `prestamp`: each store is saved as a revision before the game rows' stamp saved it, then opened
// once with today's stamping until it is done, before it is cut.
// `headersLost`: each store also cut with both headers lost, counted there.
SweepFigures playedCutSweep(const std::string& self, const fs::path& root, int matches,
                            const std::function<fs::path()>& copyDir, bool prestamp,
                            HeadersLostCutFigures* headersLost = nullptr) {
  static constexpr int kCutPercents[] = {75, 80, 82, 85, 87, 90, 92, 95, 97};
  static constexpr int kHeadersLostCutPercents[] = {60, 90};
  constexpr int kStoresEach = 4;
  using bench::PlayedGame;
  struct Kind {
    std::string name;
    std::vector<PlayedGame> games;
    int matches;
  };
  std::vector<Kind> kinds;
  for (const PlayedGame game : {PlayedGame::x01, PlayedGame::cricket, PlayedGame::atc})
    kinds.push_back({std::string(bench::playedGameName(game)), {game}, matches - 1});
  kinds.push_back({"mixed", {PlayedGame::x01, PlayedGame::cricket, PlayedGame::atc}, matches / 2});
  SweepFigures out;
  for (const Kind& kind : kinds) {
    for (int s = 0; s < kStoresEach; ++s) {
      const std::string name =
          std::string(prestamp ? "prestamp_" : "played_") + kind.name + std::to_string(s);
      const bench::PlayedStore played = bench::fillWithPlayedMatches(
          root / name, kind.games, kind.matches + s, 1000 + static_cast<std::uint64_t>(s),
          bench::MatchLength::usual, !prestamp);
      const BenchStore store = referenceOf(root, name, played.games);
      if (prestamp) stampUntilDone(store);
      if (std::getenv("BITFLIP_VERBOSE") != nullptr)
        std::fprintf(stderr, "%s: games=%d saves=%d file_kb=%llu\n", name.c_str(), played.games, played.saves,
                     static_cast<unsigned long long>(fs::file_size(store.dir / "data.mdb") / 1024));
      auto wrongOf = [&store](const std::string& mode, const TrialResult& r) {
        return sweepWrongOf(store, mode, r);
      };
      std::map<int, long long> keptWhole;  // by cut
      for (const int percent : kCutPercents) {
        const std::string mode = name + " cut" + std::to_string(percent);
        const TrialResult r = runSalvageTrial(self, store, copyDir(), mode,
                                              [percent](const fs::path& file) { cutTo(file, percent); });
        out.wrong += wrongOf(mode, r);
        out.games += store.games;
        out.whole += r.whole;
        keptWhole[percent] = r.whole;
      }
      for (const int percent : kHeadersLostCutPercents) {
        if (!headersLost) break;
        if (!keptWhole.count(percent)) {
          keptWhole[percent] =
              runSalvageTrial(self, store, copyDir(), name + " cut" + std::to_string(percent),
                              [percent](const fs::path& file) { cutTo(file, percent); })
                  .whole;
        }
        const std::string mode = name + " headers_lost_cut" + std::to_string(percent);
        const TrialResult r = runSalvageTrial(self, store, copyDir(), mode, [percent](const fs::path& file) {
          zeroHeaders(file);
          cutTo(file, percent);
        });
        headersLost->wrong += wrongOf(mode, r);
        headersLost->whole += r.whole;
        headersLost->keptWhole += keptWhole[percent];
      }
    }
  }
  return out;
}

// Stores of lengthy Around-the-clock matches played through the controller (seeded, from `matches`
// up), whose first pages are mostly the overflow runs of the participants' long logs, with both
// headers zeroed and recovered in a child: the games that came back whole, of all.
std::pair<long long, long long> largeRowsHeadersLost(
    const std::string& self, const fs::path& root, int matches, const std::function<fs::path()>& copyDir,
    const std::function<void(const fs::path&)>& headersLost) {
  constexpr int kStores = 4;
  long long whole = 0, games = 0;
  for (int s = 0; s < kStores; ++s) {
    const std::string name = "large_rows" + std::to_string(s);
    const bench::PlayedStore played =
        bench::fillWithPlayedMatches(root / name, {bench::PlayedGame::atc}, matches + s,
                                     2000 + static_cast<std::uint64_t>(s), bench::MatchLength::lengthy);
    const BenchStore store = referenceOf(root, name, played.games);
    if (std::getenv("BITFLIP_VERBOSE") != nullptr)
      std::fprintf(stderr, "%s: games=%d saves=%d file_kb=%llu\n", name.c_str(), played.games, played.saves,
                   static_cast<unsigned long long>(fs::file_size(store.dir / "data.mdb") / 1024));
    const TrialResult r = runSalvageTrial(self, store, copyDir(), name + " headers_lost", headersLost);
    whole += r.whole;
    games += store.games;
  }
  return {whole, games};
}

// Stores of `matches` matches of one game each (four seeded stores per game, from `matches` up,
// played through the game's controller), both headers lost and cut to 60 and 90 %, against the same
// cuts with the headers kept: by game, the games back whole each way, and the trials' wrong figure.
std::map<std::string, HeadersLostCutFigures> headersLostCutByGame(const std::string& self,
                                                                  const fs::path& root, int matches,
                                                                  const std::function<fs::path()>& copyDir) {
  static constexpr int kPercents[] = {60, 90};
  constexpr int kStoresEach = 4;
  std::map<std::string, HeadersLostCutFigures> out;
  for (const bench::PlayedGame game :
       {bench::PlayedGame::x01, bench::PlayedGame::cricket, bench::PlayedGame::atc}) {
    const std::string gameName(bench::playedGameName(game));
    HeadersLostCutFigures& figures = out[gameName];
    for (int s = 0; s < kStoresEach; ++s) {
      const std::string name = "by_game_" + gameName + std::to_string(s);
      const bench::PlayedStore played = bench::fillWithPlayedMatches(root / name, {game}, matches + s,
                                                                     3000 + static_cast<std::uint64_t>(s));
      const BenchStore store = referenceOf(root, name, played.games);
      for (const int percent : kPercents) {
        const std::string cut = name + " cut" + std::to_string(percent);
        figures.keptWhole += runSalvageTrial(self, store, copyDir(), cut, [percent](const fs::path& file) {
                               cutTo(file, percent);
                             }).whole;
        const std::string mode = name + " headers_lost_cut" + std::to_string(percent);
        const TrialResult r = runSalvageTrial(self, store, copyDir(), mode, [percent](const fs::path& file) {
          zeroHeaders(file);
          cutTo(file, percent);
        });
        figures.whole += r.whole;
        figures.wrong += sweepWrongOf(store, mode, r);
      }
    }
  }
  return out;
}

void printByGame(const std::map<std::string, HeadersLostCutFigures>& byGame) {
  for (const auto& [game, figures] : byGame)
    std::printf("headers_lost_cut_games_pct_%s=%lld\n", game.c_str(),
                figures.keptWhole == 0 ? 0LL : figures.whole * 100 / figures.keptWhole);
}

int salvageBench(const std::string& self, int x01, int cricket, int atc, int played, int byGame) {
  const fs::path root = fs::temp_directory_path() / ("salvage_bench_" + generateUid());
  const BenchStore source = benchStore(root, "source", x01, cricket, atc, false);
  const std::uint64_t pageSize = 4096;
  const auto fileSize = fs::file_size(source.dir / "data.mdb");
  const auto schema = buildStoreModel().schema;
  // The statistics trees whose root is a branch page, largest first.
  std::vector<std::pair<std::uint64_t, std::string>> statisticsRoots;
  for (const auto& [name, tree] : treeRoots(source.dir)) {
    if (name.size() < 2 || name[0] != 'e' || name.find('.') != std::string::npos || tree.second < 2) continue;
    const auto id = static_cast<std::uint32_t>(std::stoul(name.substr(1)));
    for (const auto& e : schema.entities)
      if (e.id.id == id &&
          (e.name.find("Stats") != std::string::npos || e.name.find("Statistics") != std::string::npos))
        statisticsRoots.emplace_back(tree.first, e.name);
  }
  if (statisticsRoots.size() > 5) statisticsRoots.resize(5);

  struct Trial {
    std::string mode;
    std::function<void(const fs::path&)> damage;
  };
  const std::vector<char> zeros(pageSize, 0);
  auto zeroPage = [&zeros, pageSize](const fs::path& file, std::uint64_t pgno) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(pgno * pageSize));
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  };
  auto cut90 = [](const fs::path& file) { cutTo(file, 90); };
  auto headersLost = [](const fs::path& file) { zeroHeaders(file); };
  auto headersAndPageLost = [&zeroPage](std::uint64_t pgno) {
    return [&zeroPage, pgno](const fs::path& file) {
      zeroHeaders(file);
      zeroPage(file, pgno);
    };
  };
  std::vector<Trial> trials = {{"cut90", cut90}, {"headers_lost", headersLost}};
  for (const auto& [pgno, name] : statisticsRoots)
    trials.push_back({"root_lost", [&zeroPage, pgno = pgno](const fs::path& file) { zeroPage(file, pgno); }});
  // Both headers and one more page of the trees' entries lost, over pages spread through the file.
  const std::vector<std::uint64_t> lostPages = spread(pagesOfEntries(source.dir), 10);
  for (const std::uint64_t pgno : lostPages)
    trials.push_back({"headers_plus_page", headersAndPageLost(pgno)});

  std::map<std::string, std::pair<long long, long long>> whole;  // mode: whole, of
  long long wrong = 0, countError = 0, slowest = 0, headersPlusPageWrong = 0;
  int trialNumber = 0;
  auto copyDir = [&root, &trialNumber] { return root / ("trial" + std::to_string(trialNumber++)); };
  for (const Trial& trial : trials) {
    const TrialResult r = runSalvageTrial(self, source, copyDir(), trial.mode, trial.damage);
    if (trial.mode == "headers_plus_page") {
      headersPlusPageWrong += r.wrong;
      continue;
    }
    slowest = std::max(slowest, r.ms);
    whole[trial.mode].first += r.whole;
    whole[trial.mode].second += source.games;
    wrong += r.wrong;
    // A count the dialog says it cannot know is as far off as the loss itself.
    countError += r.countError(source.games);
  }

  // Every game saved twice: the older copies of its rows on free pages must never come back.
  const BenchStore twice = benchStore(root, "saved_twice", x01 / 3, cricket, atc, true);
  std::vector<Trial> staleTrials = {{"headers_lost", headersLost}};
  for (const std::uint64_t pgno : spread(pagesOfEntries(twice.dir), 10))
    staleTrials.push_back({"headers_plus_page", headersAndPageLost(pgno)});
  long long staleWrong = 0;
  for (const Trial& trial : staleTrials)
    staleWrong += runSalvageTrial(self, twice, copyDir(), trial.mode, trial.damage).wrong;
  // A cut takes the table of trees and with it every list: what the rows alone cannot tell is the
  // games' own check.
  const long long twiceCut90Wrong = runSalvageTrial(self, twice, copyDir(), "cut90", cut90).wrong;

  // The row counts of another store at the same commit put beside the data file: a count the
  // dialog gives must still be true (one it says it cannot know is no error here).
  const BenchStore other = benchStore(root, "other", x01 / 2, cricket / 2, atc / 2, false);
  commitUpTo(other.dir, objectstore::detail::readRowCounts(source.dir)->txn);
  if (objectstore::detail::readRowCounts(other.dir)->txn !=
      objectstore::detail::readRowCounts(source.dir)->txn) {
    std::fprintf(stderr, "the other store is past the source's commit\n");
    return 1;
  }
  std::vector<Trial> foreignTrials = {{"cut90", cut90}, {"headers_lost", headersLost}};
  for (const auto& [pgno, name] : statisticsRoots)
    foreignTrials.push_back(
        {"root_lost", [&zeroPage, pgno = pgno](const fs::path& file) { zeroPage(file, pgno); }});
  for (std::size_t i = 0; i < 3 && i < lostPages.size(); ++i)
    foreignTrials.push_back({"headers_plus_page", headersAndPageLost(lostPages[i])});
  long long foreignCountError = 0;
  for (const Trial& trial : foreignTrials) {
    const TrialResult r =
        runSalvageTrial(self, source, copyDir(), trial.mode, trial.damage, other.dir / "row-counts");
    if (r.known) foreignCountError += r.countError(source.games);
  }
  HeadersLostCutFigures headersLostCut;
  const SweepFigures sweep = playedCutSweep(self, root, played, copyDir, false, &headersLostCut);
  const SweepFigures prestamp = playedCutSweep(self, root, played, copyDir, true);
  const auto [largeWhole, largeGames] = largeRowsHeadersLost(self, root, played / 2, copyDir, headersLost);
  const auto byGameFigures = headersLostCutByGame(self, root, byGame, copyDir);
  fs::remove_all(root);
  for (const auto& [game, figures] : byGameFigures) headersLostCut.wrong += figures.wrong;
  auto pct = [&whole](const std::string& mode) {
    const auto& [w, of] = whole[mode];
    return of == 0 ? 0LL : w * 100 / of;
  };
  std::printf(
      "games=%lld file_kb=%llu cut90_games_pct=%lld headers_lost_games_pct=%lld root_lost_games_pct=%lld "
      "recovered_wrong=%lld count_error=%lld recover_ms=%lld headers_plus_page_wrong=%lld "
      "stale_copies_wrong=%lld "
      "foreign_counts_error=%lld trials_each=%zu,%zu,%zu saved_twice_cut90_wrong=%lld "
      "lost_rows_cut_wrong=%lld "
      "played_cut_games=%lld played_cut_whole=%lld large_rows_headers_lost_games_pct=%lld "
      "prestamp_cut_wrong=%lld prestamp_cut_games=%lld prestamp_cut_whole=%lld "
      "headers_lost_cut_games_pct=%lld headers_lost_cut_wrong=%lld\n",
      source.games, static_cast<unsigned long long>(fileSize / 1024), pct("cut90"), pct("headers_lost"),
      pct("root_lost"), wrong, countError, slowest, headersPlusPageWrong, staleWrong, foreignCountError,
      lostPages.size(), staleTrials.size(), foreignTrials.size(), twiceCut90Wrong, sweep.wrong, sweep.games,
      sweep.whole, largeGames == 0 ? 0LL : largeWhole * 100 / largeGames, prestamp.wrong, prestamp.games,
      prestamp.whole,
      headersLostCut.keptWhole == 0 ? 0LL : headersLostCut.whole * 100 / headersLostCut.keptWhole,
      headersLostCut.wrong);
  printByGame(byGameFigures);
  return 0;
}

// --headers-lost-cut alone: the figures by game and their wrong figure.
int headersLostCutBench(const std::string& self, int byGame) {
  const fs::path root = fs::temp_directory_path() / ("salvage_bench_" + generateUid());
  int trialNumber = 0;
  auto copyDir = [&root, &trialNumber] { return root / ("trial" + std::to_string(trialNumber++)); };
  const auto byGameFigures = headersLostCutByGame(self, root, byGame, copyDir);
  fs::remove_all(root);
  long long wrong = 0;
  for (const auto& [game, figures] : byGameFigures) wrong += figures.wrong;
  std::printf("headers_lost_cut_wrong=%lld\n", wrong);
  printByGame(byGameFigures);
  return 0;
}
}  // namespace

int main(int argc, char** argv) try {
  if (argc == 4 && std::string(argv[1]) == "--read") return readTrial(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "--salvage-read") return salvageTrial(argv[2], argv[3]);
  if (argc > 1 && std::string(argv[1]) == "--salvage") {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // The played matches' controllers wait on Qt's events (finished futures).
    QCoreApplication app(argc, argv);
    return salvageBench(self, argc > 2 ? std::atoi(argv[2]) : 300, argc > 3 ? std::atoi(argv[3]) : 40,
                        argc > 4 ? std::atoi(argv[4]) : 40, argc > 5 ? std::atoi(argv[5]) : 6,
                        argc > 6 ? std::atoi(argv[6]) : 80);
  }
  if (argc > 1 && std::string(argv[1]) == "--headers-lost-cut") {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    QCoreApplication app(argc, argv);
    return headersLostCutBench(self, argc > 2 ? std::atoi(argv[2]) : 80);
  }
  const int trials = argc > 1 ? std::atoi(argv[1]) : 100;
  const int flips = argc > 2 ? std::atoi(argv[2]) : 10;
  const int gameCount = argc > 3 ? std::atoi(argv[3]) : 300;
  const unsigned seed = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1u;
  const bool inLists = argc > 5 && std::string(argv[5]) == "lists";
  const std::string self = fs::read_symlink("/proc/self/exe").string();

  const fs::path root = fs::temp_directory_path() / ("bitflip_bench_" + generateUid());
  const fs::path source = root / "source";
  const Filled filled = fill(source, gameCount);
  const fs::path referenceFile = root / "reference.txt";
  {
    const ReadBack reference = readAll(source, filled.user);
    std::ofstream out(referenceFile);
    out << filled.user.toJson() << "\n";
    for (const auto& [uid, json] : reference.games) out << uid << "\n" << json << "\n";
    if (reference.games.size() != filled.games) {
      std::fprintf(stderr, "the undamaged store reads back %zu of %zu games\n", reference.games.size(),
                   filled.games);
      return 1;
    }
  }
  const auto fileSize = fs::file_size(source / "data.mdb");
  const std::vector<std::uint64_t> listOffsets =
      inLists ? listedIdOffsets(source) : std::vector<std::uint64_t>{};
  if (inLists && listOffsets.empty()) {
    std::fprintf(stderr, "no id lists found in the store\n");
    return 1;
  }

  std::mt19937_64 random(seed);
  std::map<Outcome, int> outcomes;
  long long gamesNotRecovered = 0;
  std::map<std::string, int> crashLines;
  for (int trial = 0; trial < trials; ++trial) {
    const fs::path copy = root / ("trial" + std::to_string(trial));
    fs::create_directories(copy);
    fs::copy_file(source / "data.mdb", copy / "data.mdb");
    {
      std::fstream file(copy / "data.mdb", std::ios::in | std::ios::out | std::ios::binary);
      for (int f = 0; f < flips; ++f) {
        const auto bit =
            inLists
                ? listOffsets[std::uniform_int_distribution<std::size_t>(0, listOffsets.size() - 1)(random)] *
                          8 +
                      std::uniform_int_distribution<std::uint64_t>(0, 15)(random)
                : std::uniform_int_distribution<std::uint64_t>(0, fileSize * 8 - 1)(random);
        char byte = 0;
        file.seekg(static_cast<std::streamoff>(bit / 8));
        file.read(&byte, 1);
        byte = static_cast<char>(byte ^ (1 << (bit % 8)));
        file.seekp(static_cast<std::streamoff>(bit / 8));
        file.write(&byte, 1);
      }
    }
    const auto [line, status] = runChild(self, copy, referenceFile);
    const Outcome outcome = classify(status, line, filled.games, gamesNotRecovered);
    ++outcomes[outcome];
    if (outcome == Outcome::crash) {
      ++crashLines[WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "exit"];
    }
    if (std::getenv("BITFLIP_VERBOSE") != nullptr) std::fprintf(stderr, "trial %d: %s", trial, line.c_str());
    fs::remove_all(copy);
    for (const auto& entry : fs::directory_iterator(root))
      if (entry.path().filename().string().rfind(copy.filename().string() + "-", 0) == 0)
        fs::remove_all(entry.path());
  }
  fs::remove_all(root);
  std::printf(
      "trials=%d flips=%d games=%d file_kb=%llu where=%s unaffected=%d clean=%d recovered=%d refused=%d "
      "wrong=%d "
      "crash=%d games_not_recovered=%lld\n",
      trials, flips, gameCount, static_cast<unsigned long long>(fileSize / 1024),
      inLists ? "lists" : "anywhere", outcomes[Outcome::unaffected], outcomes[Outcome::clean],
      outcomes[Outcome::recovered], outcomes[Outcome::refused], outcomes[Outcome::wrong],
      outcomes[Outcome::crash], gamesNotRecovered);
  for (const auto& [kind, n] : crashLines) std::printf("crash_%s=%d\n", kind.c_str(), n);
  return 0;
} catch (const objectstore::StorageError& e) {
  std::fprintf(stderr, "%s: %s\n", e.what(), e.detail().c_str());
  return 1;
}
