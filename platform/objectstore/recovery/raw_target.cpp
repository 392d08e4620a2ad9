/*
 * Opens an LMDB environment on a folder and runs write transactions on it, passing the LMDB codes
 * it treats as errors to fail, which throws. A RawTxn works on the environment of its RawTarget,
 * so the target must outlive it.
 */
#include "platform/objectstore/recovery/raw_target.h"

#include <cstddef>
#include <utility>

#include "platform/objectstore/recovery/recovery_context.h"

namespace qv::objectstore::recovery {

RawTarget::RawTarget(const std::filesystem::path& dir) {
  if (int rc = mdb_env_create(&env_); rc != 0) fail(rc, dir.string());
  mdb_env_set_maxdbs(env_, 4096);
  mdb_env_set_mapsize(env_, std::size_t{4} << 30);
  if (int rc = mdb_env_open(env_, dir.c_str(), 0, 0600); rc != 0) {
    // The destructor does not run when a constructor throws, so the environment is closed here.
    mdb_env_close(env_);
    fail(rc, dir.string());
  }
}

RawTarget::~RawTarget() { mdb_env_close(env_); }

void RawTarget::sync() const {
  if (int rc = mdb_env_sync(env_, 1); rc != 0) fail(rc, "sync");
}

RawTxn::RawTxn(const RawTarget& target) {
  if (int rc = mdb_txn_begin(target.env(), nullptr, 0, &txn_); rc != 0) fail(rc, "begin");
}

RawTxn::~RawTxn() {
  if (txn_) mdb_txn_abort(txn_);
}

std::optional<MDB_dbi> RawTxn::open(const std::string& name, unsigned flags) {
  MDB_dbi dbi;
  const int rc = mdb_dbi_open(txn_, name.c_str(), flags, &dbi);
  if (rc == MDB_NOTFOUND || rc == MDB_INCOMPATIBLE) return std::nullopt;
  if (rc != 0) fail(rc, name);
  return dbi;
}

void RawTxn::commit() {
  // LMDB frees the transaction even when the commit fails, so txn_ is cleared first and the
  // destructor cannot abort it again.
  if (int rc = mdb_txn_commit(std::exchange(txn_, nullptr)); rc != 0) fail(rc, "commit");
}

}  // namespace qv::objectstore::recovery
