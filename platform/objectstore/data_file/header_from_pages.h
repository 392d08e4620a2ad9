#pragma once

#include <cstdint>
#include <optional>

#include "platform/objectstore/data_file/page_format.h"

namespace qv::objectstore::detail::datafile {

// A header made again from the pages of a file whose two headers are both lost. Every commit writes
// a new root of the table of trees and of the free list; older roots stay on the pages until reused.
// The free list whose newest record is the highest holds the newest commit's record, and it names
// every page the newest commit no longer uses. The newest table of trees is then the one that is
// sound down to every named tree, reaches no page that free list names and is no part of another
// such table. None when no pair of roots proves itself so, or more than one table does.
struct PagesHeader {
  std::optional<Meta> meta;
  // The number of the newest commit the pages tell of: its free list's record, the highest of all
  // (no older page can hold a higher one); 0 when no free list is found.
  std::uint64_t newestCommit = 0;
};

// Every page is classified once for both.
PagesHeader headerFromPages(int fd, std::uint64_t pageSize, std::uint64_t pages);

}  // namespace qv::objectstore::detail::datafile
