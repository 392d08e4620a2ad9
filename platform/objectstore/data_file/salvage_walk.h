#pragma once

#include <cstdint>

#include "platform/objectstore/data_file/page_format.h"
#include "platform/objectstore/data_file_check.h"

namespace qv::objectstore::detail::datafile {

// Walks the trees of a damaged file from its newest sound header, page by page, and hands on the
// entries of every sound page. A page that fails any check of TreeCheck is left out with all it
// leads to; nothing stops the walk. Reads only.
// `headerRead` false: `meta` was made from the pages.
SalvageCounts walkTrees(int fd, std::uint64_t pageSize, std::uint64_t filePages, const Meta& meta,
                        bool headerRead, const SalvageVisitor& visitor);

}  // namespace qv::objectstore::detail::datafile
