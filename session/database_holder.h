#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "platform/objectstore/sync_client.h"

namespace qv::objectstore {
class Store;
}  // namespace qv::objectstore

namespace qv {

// A write-once field assigned a second time.
class FieldAlreadyInitializedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A write-once field read before its assignment.
class FieldNotInitializedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Owns the opened object store for the rest of the process (it never closes it) and, only with a
// store library that synchronises, its sync client; this store has none (SyncClient has no values),
// so syncClient stays unset. Each is set at most once by start-up; reading one before that fails
// with FieldNotInitializedError, a second assignment with FieldAlreadyInitializedError.
// Repositories read store() whenever they open a transaction, from any thread.
class DatabaseHolderContract {
 public:
  static constexpr std::string_view kTypeName = "DatabaseHolderContract";
  virtual ~DatabaseHolderContract() = default;

  virtual std::shared_ptr<objectstore::Store> store() const = 0;
  virtual void setStore(std::shared_ptr<objectstore::Store> store) = 0;
  virtual std::shared_ptr<objectstore::SyncClient> syncClient() const = 0;
  virtual void setSyncClient(std::shared_ptr<objectstore::SyncClient> client) = 0;
};

class DatabaseHolder final : public DatabaseHolderContract {
 public:
  std::shared_ptr<objectstore::Store> store() const override;
  void setStore(std::shared_ptr<objectstore::Store> store) override;
  std::shared_ptr<objectstore::SyncClient> syncClient() const override;
  void setSyncClient(std::shared_ptr<objectstore::SyncClient> client) override;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<objectstore::Store> store_;
  std::shared_ptr<objectstore::SyncClient> syncClient_;
};

}  // namespace qv
