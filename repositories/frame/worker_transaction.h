#pragma once

#include <QFuture>
#include <QPromise>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/objectstore/store.h"

namespace qv {

// Runs fn(store, args) in one transaction of `mode` on the store's worker, with the argument record
// copied there, and hands back a QFuture. A write commits when fn returns and rolls back when it
// throws. The future fails with exactly the exception fn threw (same type, through
// std::exception_ptr), so callers catch the store's and the mappers' error types unchanged.
// fn must be a free function or a lambda that captures nothing the caller still uses; the store
// must outlive the transaction (DatabaseHolder keeps it for the process).
template <class F, class Args>
auto runInWorker(objectstore::Store& store, objectstore::TxMode mode, F fn, Args args)
    -> QFuture<std::invoke_result_t<F&, objectstore::Store&, const Args&>> {
  using R = std::invoke_result_t<F&, objectstore::Store&, const Args&>;
  auto promise = std::make_shared<QPromise<R>>();
  QFuture<R> future = promise->future();
  promise->start();
  auto body = [fn = std::move(fn), args = std::move(args)](objectstore::Store& s) mutable {
    return fn(s, std::as_const(args));
  };
  auto done = [promise](objectstore::WorkerOutcome<R> outcome) {
    if (outcome.error) {
      promise->setException(outcome.error);
    } else if constexpr (!std::is_void_v<R>) {
      promise->addResult(std::move(*outcome.value));
    }
    promise->finish();
  };
  try {
    store.submitWorkerTransaction(mode, std::move(body), std::move(done));
  } catch (...) {
    // The store is closing: the caller still gets a failed future, never a throw.
    promise->setException(std::current_exception());
    promise->finish();
  }
  return future;
}

}  // namespace qv
