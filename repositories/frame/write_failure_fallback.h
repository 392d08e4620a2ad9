#pragma once

#include <QFuture>
#include <cstdint>
#include <string>

namespace qv {

// Fallbacks for repository futures whose callers carry on after a failed write: the failure is
// logged at level error (naming `operation`) and the future completes with a plain value instead.
// Only the operations whose callers cannot act on a failure use them: a game save (id 0 = not
// saved) and the aggregated-statistics save and delete by ids. Every other failure reaches the
// caller with its own type.
QFuture<std::int64_t> onWriteErrorZero(QFuture<std::int64_t> future, std::string operation);
QFuture<void> onWriteErrorNull(QFuture<void> future, std::string operation);

}  // namespace qv
