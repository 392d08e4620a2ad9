#pragma once

#include <stdexcept>
#include <string>

namespace qv::objectstore {

// The closed set of failure kinds of the object store.
enum class StoreErrorKind { state, argument, range, format, model, storage, rowsLost, foreignFile };

// Base of every failure the object store raises. Catch this to handle any store failure; the
// concrete type (and kind()) tells which one it is. Thrown types survive worker futures unchanged.
class StoreError : public std::runtime_error {
 public:
  StoreError(StoreErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  StoreErrorKind kind() const noexcept { return kind_; }

 private:
  StoreErrorKind kind_;
};

// An operation called in a state that does not allow it: a put of an entity with relations outside a
// write transaction, a write inside a read transaction, a query used after close, an unattached link.
class StateError : public StoreError {
 public:
  explicit StateError(const std::string& message) : StoreError(StoreErrorKind::state, message) {}
};

// A bad argument; name() is the argument's name (e.g. "store" for a link attached to another store).
class ArgumentError : public StoreError {
 public:
  ArgumentError(std::string name, const std::string& message)
      : StoreError(StoreErrorKind::argument, message), name_(std::move(name)) {}
  const std::string& name() const noexcept { return name_; }

 private:
  std::string name_;
};

// A stored value or offset outside its allowed range; name() names the value (e.g. a date's
// "millisecondsSinceEpoch"), and is empty for offsets that point outside the stored bytes.
class RangeError : public StoreError {
 public:
  RangeError(std::string name, const std::string& message)
      : StoreError(StoreErrorKind::range, message), name_(std::move(name)) {}
  const std::string& name() const noexcept { return name_; }

 private:
  std::string name_;
};

// Stored bytes that are not of the expected format, e.g. a string that is not valid UTF-8.
class FormatError : public StoreError {
 public:
  explicit FormatError(const std::string& message) : StoreError(StoreErrorKind::format, message) {}
};

// The model could not be declared, or contradicts the one already stored. what() is the fixed text
// ("failed to create model" or "Model building failed"); code() and detail() say why.
class ModelError : public StoreError {
 public:
  ModelError(const std::string& message, int code, std::string detail)
      : StoreError(StoreErrorKind::model, message), code_(code), detail_(std::move(detail)) {}
  int code() const noexcept { return code_; }
  const std::string& detail() const noexcept { return detail_; }

 private:
  int code_;
  std::string detail_;
};

// The storage underneath failed (LMDB error, a put that could not reserve an id or store its table).
// what() is the fixed text ("id-for-put failed", "object put failed", ...); detail() names the entity,
// the id and the cause; code() is the LMDB or system error code, or 0 where the store itself found
// the fault (the kinds below).
class StorageError : public StoreError {
 public:
  StorageError(const std::string& message, int code, std::string detail)
      : StorageError(StoreErrorKind::storage, message, code, std::move(detail)) {}
  int code() const noexcept { return code_; }
  const std::string& detail() const noexcept { return detail_; }

 protected:
  StorageError(StoreErrorKind kind, const std::string& message, int code, std::string detail)
      : StoreError(kind, message), code_(code), detail_(std::move(detail)) {}

 private:
  int code_;
  std::string detail_;
};

// The store's own data file, damaged, without a row left that a recovery could bring back (a store
// cut just after its headers). what() is "store open failed"; detail() names the folder and the
// damage; code() is 0.
class RowsLostError : public StorageError {
 public:
  explicit RowsLostError(std::string detail)
      : StorageError(StoreErrorKind::rowsLost, "store open failed", 0, std::move(detail)) {}
};

// The data file in the store's folder is not the store's: another program's LMDB file, or one
// with nothing in it that the store did not make. The store never writes into it nor beside it.
// what() is "store open failed"; detail() names the folder and what the file holds; code() is 0.
class ForeignFileError : public StorageError {
 public:
  explicit ForeignFileError(std::string detail)
      : StorageError(StoreErrorKind::foreignFile, "store open failed", 0, std::move(detail)) {}
};

}  // namespace qv::objectstore
