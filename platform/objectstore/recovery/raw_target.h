// The new store's LMDB file, written directly for what the store's interface does not write: the
// entries of lost rows, the relations' sides and the id sequences.
#pragma once

#include <lmdb.h>

#include <filesystem>
#include <optional>
#include <string>

namespace qv::objectstore::recovery {

// The environment on the new store's folder, with no store open on it; closed when it goes.
class RawTarget {
 public:
  explicit RawTarget(const std::filesystem::path& dir);
  ~RawTarget();
  RawTarget(const RawTarget&) = delete;
  RawTarget& operator=(const RawTarget&) = delete;

  MDB_env* env() const { return env_; }
  void sync() const;

 private:
  MDB_env* env_ = nullptr;
};

// One write transaction on the new store's file: aborted when it goes uncommitted, so that a step
// that fails leaves nothing half written.
class RawTxn {
 public:
  explicit RawTxn(const RawTarget& target);
  ~RawTxn();
  RawTxn(const RawTxn&) = delete;
  RawTxn& operator=(const RawTxn&) = delete;

  MDB_txn* get() const { return txn_; }
  // The named database, or none when the new store has no such list.
  std::optional<MDB_dbi> open(const std::string& name, unsigned flags);
  void commit();

 private:
  MDB_txn* txn_ = nullptr;
};

}  // namespace qv::objectstore::recovery
