/*
 * Runs LMDB transactions as scopes tied to the calling thread. The outermost TxScope for a store
 * begins the transaction and pushes a frame; scopes opened inside it join that frame, and store
 * calls find it through currentTxn or currentWriteTxn. Only the outermost scope's commit ends the
 * transaction, and a failure noted on the way turns that commit into a rollback.
 */
#include "platform/objectstore/row_counts_file.h"
#include "platform/objectstore/store_internal.h"

namespace qv::objectstore {
namespace detail {
namespace {

struct Frame {
  const Store* store;
  Txn* txn;
};
// Holds at most one frame per store, because TxScope joins a frame it finds instead of pushing
// another. Frames of different stores may interleave, so popFrame erases by transaction, not by
// position.
thread_local std::vector<Frame> tlsFrames;

void popFrame(Txn* txn) {
  for (auto it = tlsFrames.end(); it != tlsFrames.begin();) {
    --it;
    if (it->txn == txn) {
      tlsFrames.erase(it);
      return;
    }
  }
}

}  // namespace

Txn* findFrame(const Store* store) {
  for (auto it = tlsFrames.rbegin(); it != tlsFrames.rend(); ++it) {
    if (it->store == store) return it->txn;
  }
  return nullptr;
}

Txn& currentTxn(const Store* store) {
  Txn* t = findFrame(store);
  if (!t) throw StateError("No transaction is active on this thread");
  return *t;
}

Txn& currentWriteTxn(const Store* store) {
  Txn& t = currentTxn(store);
  if (t.mode != TxMode::write) throw StateError("A write needs a write transaction");
  return t;
}

// Callers share one cursor per list for the whole transaction, so each must position it before
// reading.
MDB_cursor* cursorFor(Txn& t, MDB_dbi dbi) {
  if (dbi >= t.cursors.size()) t.cursors.resize(dbi + 1);
  Cursor& cursor = t.cursors[dbi];
  if (!cursor.get()) cursor = Cursor(t.txn, dbi);
  return cursor.get();
}

}  // namespace detail

bool Store::inTransaction() const { return detail::findFrame(this) != nullptr; }

void Store::renewReadTransaction() {
  detail::Txn& t = detail::currentTxn(this);
  if (t.mode != TxMode::read) throw StateError("Only a read transaction can be renewed");
  // Cursors belong to the old snapshot, so they go before the reset; cursorFor reopens them on the
  // new one. Data pointers obtained from LMDB before this call are no longer valid.
  t.closeCursors();
  mdb_txn_reset(t.txn);
  if (int rc = mdb_txn_renew(t.txn); rc != 0) detail::lmdbFail("transaction begin failed", rc);
}

bool Store::inWriteTransaction() const {
  detail::Txn* t = detail::findFrame(this);
  return t && t->mode == TxMode::write;
}

// The count of exceptions in flight at entry lets the destructor tell a failure inside this scope
// from unwinding already under way.
Store::TxScope::TxScope(Store& store, TxMode mode)
    : store_(store), mode_(mode), uncaught_(std::uncaught_exceptions()) {
  if (detail::Txn* current = detail::findFrame(&store)) {
    if (mode == TxMode::write && current->mode == TxMode::read) {
      throw StateError("Cannot start a write transaction inside a read transaction");
    }
    txn_ = current;
    return;
  }
  auto txn = std::make_unique<detail::Txn>();
  txn->mode = mode;
  txn->meta = store.impl_->meta;
  const int rc =
      mdb_txn_begin(store.impl_->env->env, nullptr, mode == TxMode::read ? MDB_RDONLY : 0, &txn->txn);
  if (rc != 0) detail::lmdbFail("transaction begin failed", rc);
  detail::tlsFrames.push_back({&store, txn.get()});
  txn_ = txn.release();
  owner_ = true;
}

Store::TxScope::~TxScope() {
  auto* txn = static_cast<detail::Txn*>(txn_);
  if (!owner_) {
    // A joined write that failed leaves the whole transaction to roll back.
    if (mode_ == TxMode::write && std::uncaught_exceptions() > uncaught_ && !txn->failure) {
      txn->failure = std::make_exception_ptr(StateError("a nested write transaction failed"));
    }
    return;
  }
  if (done_) return;
  detail::popFrame(txn);
  txn->closeCursors();
  mdb_txn_abort(txn->txn);
  delete txn;
}

void Store::TxScope::commit() {
  if (!owner_ || done_) return;
  // Set before anything can throw: the unique_ptr below takes over the Txn, so the destructor must
  // not abort or delete it again.
  done_ = true;
  std::unique_ptr<detail::Txn> txn(static_cast<detail::Txn*>(txn_));
  detail::popFrame(txn.get());
  txn->closeCursors();
  if (txn->failure || txn->mode == TxMode::read) {
    mdb_txn_abort(txn->txn);
    if (txn->failure) std::rethrow_exception(txn->failure);
    return;
  }
  // Flagged sequence values are put in the same transaction as the rows, so both land or neither
  // does.
  for (auto& [entityId, entry] : txn->seq) {
    if (!entry.second) continue;
    const std::string& key = store_.impl_->entity(entityId).seqKey;
    MDB_val k{key.size(), const_cast<char*>(key.data())};
    MDB_val v{sizeof(entry.first), &entry.first};
    if (int rc = mdb_put(txn->txn, store_.impl_->meta, &k, &v, 0); rc != 0) {
      mdb_txn_abort(txn->txn);
      detail::lmdbFail("transaction commit failed", rc);
    }
  }
  if (int rc = commitRecordingCounts(*store_.impl_->env, txn->txn, store_.impl_->entities); rc != 0)
    detail::lmdbFail("transaction commit failed", rc);
}

FlatBufferBuilder& Store::builder() {
  detail::Txn& t = detail::currentWriteTxn(this);
  if (!t.builder) t.builder = std::make_unique<FlatBufferBuilder>();
  return *t.builder;
}

// The first error wins, and commit rethrows it after aborting. Outside a write transaction this
// does nothing.
void Store::failCurrentTransaction(std::exception_ptr error) {
  detail::Txn* t = detail::findFrame(this);
  if (t && t->mode == TxMode::write && !t->failure) t->failure = std::move(error);
}

}  // namespace qv::objectstore
