#pragma once

#include <filesystem>
#include <string>

namespace qv::objectstore::detail {

// Checks the store's data file before LMDB maps it: LMDB reads pages through its map and a page
// past the end of a cut-short file faults the process (SIGBUS) instead of failing. Raises
// StorageError("store open failed") naming the folder and the cause when the file is not a store
// or holds fewer pages than its header claims. When one of LMDB's two header pages is unreadable
// and the other is sound, the bad one is rewritten from the sound one (it holds no data, and LMDB
// rewrites one of them on every commit); no other byte of the file is ever written.
void checkDataFile(const std::filesystem::path& directory);

// The open failure for an LMDB or system error code, naming the folder and the cause in words.
[[noreturn]] void openFail(const std::filesystem::path& directory, int rc, const std::string& context = {});

}  // namespace qv::objectstore::detail
