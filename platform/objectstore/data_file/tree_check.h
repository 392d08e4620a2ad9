#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objectstore/data_file/page_format.h"

namespace qv::objectstore::detail::datafile {

struct TreeCheckResult {
  std::string problem;        // empty when sound
  std::vector<bool> reached;  // by page number: reached by the walk
};

// Walks every tree of the file from the newest header and checks each page LMDB would read: its
// number, kind and bounds, that its nodes fill it exactly without overlap, the order of its keys,
// every page it points to, and each tree's depth and counts against its record. LMDB trusts all of
// this (0.9 has no page checks) and a flipped bit there faults the process or reads wrong rows; a
// value's own bytes are left to the row check.
//
// The walk goes a level at a time over all trees, each level's pages read in file order with
// neighbours coalesced into large reads: a page at a time costs a large store's start several
// times over in system calls.
// `topCounts` false: the header's records of the free list and the table of trees give only their
// roots and depths (a header made again from the pages), the named trees' records all. `tolerant`:
// a damaged page below the table of trees is left out with what it leads to, as a salvage walk
// would, and the named trees' counts are not compared; the free list's and the table of trees' own
// pages must still be sound.
TreeCheckResult checkTrees(int fd, std::uint64_t pageSize, std::uint64_t lastPage, const Meta& meta,
                           bool topCounts = true, bool tolerant = false);

}  // namespace qv::objectstore::detail::datafile
