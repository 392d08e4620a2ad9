#pragma once

#include <cstdint>

#include "platform/objectstore/data_file/page_format.h"
#include "platform/objectstore/data_file_check.h"

namespace qv::objectstore::detail::datafile {

// Reads every page of a file that may be damaged in file order, trusting no tree: each sound leaf
// page of 8-byte keys hands on its plain entries, a value on overflow pages read from them. Large
// runs of pages come in one read each.
// Returns the number of such pages.
std::uint64_t scanPages(int fd, std::uint64_t pageSize, std::uint64_t pages, const PageScanVisitor& visitor);

}  // namespace qv::objectstore::detail::datafile
