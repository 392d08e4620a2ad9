#pragma once

#include <gtest/gtest.h>
#include <lmdb.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>

// LMDB files written with liblmdb itself, behind any store's back.
namespace qv::testing {

// Runs `change` in one write transaction straight on the LMDB file in `directory` (made when there
// is none), as damage, an older writer or another program would.
inline void writeStraightIntoLmdb(const std::filesystem::path& directory,
                                  const std::function<void(MDB_txn*)>& change) {
  MDB_env* env = nullptr;
  ASSERT_EQ(mdb_env_create(&env), 0);
  mdb_env_set_maxdbs(env, 4096);
  ASSERT_EQ(mdb_env_open(env, directory.c_str(), 0, 0600), 0);
  MDB_txn* txn = nullptr;
  ASSERT_EQ(mdb_txn_begin(env, nullptr, 0, &txn), 0);
  change(txn);
  ASSERT_EQ(mdb_txn_commit(txn), 0);
  mdb_env_close(env);
}

// Another program's LMDB file in `directory`: a named database of 200 keys, keys of its own in the
// main database beside it, and values larger than a page.
inline void writeForeignLmdbFile(const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  writeStraightIntoLmdb(directory, [](MDB_txn* txn) {
    MDB_dbi named = 0, main = 0;
    ASSERT_EQ(mdb_dbi_open(txn, "bookmarks", MDB_CREATE, &named), 0);
    ASSERT_EQ(mdb_dbi_open(txn, nullptr, 0, &main), 0);
    auto put = [txn](MDB_dbi dbi, std::string key, std::string value) {
      MDB_val k{key.size(), key.data()}, v{value.size(), value.data()};
      ASSERT_EQ(mdb_put(txn, dbi, &k, &v, 0), 0);
    };
    for (int i = 0; i < 200; ++i)
      put(named, "bookmark-" + std::to_string(i), "https://example.org/" + std::to_string(i));
    for (int i = 0; i < 8; ++i) put(main, "setting-" + std::to_string(i), std::string(9000 + i, 'v'));
  });
  std::filesystem::remove(directory / "lock.mdb");
}

// Another program's LMDB environment in `directory`, as that program leaves it: readable by all, its
// lock file beside it, `fill` run in its one commit (none: a file without entries).
inline void writeOtherProgramsLmdb(const std::filesystem::path& directory,
                                   const std::function<void(MDB_txn*)>& fill) {
  std::filesystem::create_directories(directory);
  MDB_env* env = nullptr;
  ASSERT_EQ(mdb_env_create(&env), 0);
  mdb_env_set_maxdbs(env, 16);
  ASSERT_EQ(mdb_env_open(env, directory.c_str(), 0, 0644), 0);
  if (fill) {
    MDB_txn* txn = nullptr;
    ASSERT_EQ(mdb_txn_begin(env, nullptr, 0, &txn), 0);
    fill(txn);
    ASSERT_EQ(mdb_txn_commit(txn), 0);
  }
  mdb_env_close(env);
  for (const char* file : {"data.mdb", "lock.mdb"}) ::chmod((directory / file).c_str(), 0644);
}

// Another program's LMDB file whose database "meta" holds a key "model", as the store's does.
inline void writeOtherProgramsLmdbWithModel(const std::filesystem::path& directory) {
  writeOtherProgramsLmdb(directory, [](MDB_txn* txn) {
    MDB_dbi meta = 0;
    ASSERT_EQ(mdb_dbi_open(txn, "meta", MDB_CREATE, &meta), 0);
    for (const auto& [key, value] : std::map<std::string, std::string>{
             {"model", "schema 3\nusers\n"}, {"version", "7"}, {"owner", "somebody"}}) {
      std::string k = key, v = value;
      MDB_val kv{k.size(), k.data()}, vv{v.size(), v.data()};
      ASSERT_EQ(mdb_put(txn, meta, &kv, &vv, 0), 0);
    }
  });
}

// Each file of a folder by its name: its bytes and its mode.
inline std::map<std::string, std::pair<std::string, std::filesystem::perms>> folderAsItIs(
    const std::filesystem::path& directory) {
  std::map<std::string, std::pair<std::string, std::filesystem::perms>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), directory).string()] = {
        {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, entry.status().permissions()};
  }
  return files;
}

}  // namespace qv::testing
