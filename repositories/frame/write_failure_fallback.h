#pragma once

#include <QFuture>
#include <cstdint>
#include <exception>
#include <string>

namespace qv {

// The fallback of a game save whose caller carries on after a failed write: the failure is logged
// at level error (naming `operation`) and the future yields 0 (not saved) instead. Every other
// failure reaches the caller.
QFuture<std::int64_t> onWriteErrorZero(QFuture<std::int64_t> future, std::string operation);

// The failure of a write raised again as a SaveFailedError naming `entity`, with the text of the
// failure underneath (a store error's detail included); a SaveFailedError passes as it is, naming
// the part of the write that failed. Nothing is logged: the caller reports it.
QFuture<std::int64_t> onWriteErrorNamed(QFuture<std::int64_t> future, std::string entity);
QFuture<void> onWriteErrorNamed(QFuture<void> future, std::string entity);

// The text of a failure: what() of an exception, with the detail of a store error that has one.
std::string errorTextOf(const std::exception_ptr& error);

// Whether a failure is a full disk: the store reached its size limit, or the disk (or the user's
// quota) has no room left; a SaveFailedError tells what it was made from.
bool isDiskFull(const std::exception_ptr& error);

}  // namespace qv
