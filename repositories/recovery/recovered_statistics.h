#pragma once

#include <cstdint>

namespace qv {

namespace objectstore {
class Store;
}

// Makes again the aggregated statistics rows that the finished games of a recovered store lack,
// for every game that keeps such rows (see putMissingStatistics): a game whose only loss was its
// statistics rows is kept whole. Runs on the calling thread, off the UI thread, before the store
// is handed to the app. Returns how many rows were made; a failed write is logged and makes none,
// and the games stay recovered without them.
std::int64_t putRecoveredStatistics(objectstore::Store& store);

}  // namespace qv
