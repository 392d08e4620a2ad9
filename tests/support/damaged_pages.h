#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/objectstore/data_file_check.h"

namespace qv::testing {

// The pages of the store's data file in `directory` that hold rows of `entity`, in file order.
inline std::set<std::uint64_t> pagesOfRows(const std::filesystem::path& directory, std::uint32_t entity) {
  std::set<std::uint64_t> pages;
  objectstore::detail::SalvageVisitor where;
  where.wanted = [&](const std::string& name) { return name == "e" + std::to_string(entity); };
  where.entry = [&](const objectstore::detail::SalvagedEntry& row) { pages.insert(row.valueOffset / 4096); };
  objectstore::detail::salvageDataFile(directory, where);
  return pages;
}

// Zeroes one 4 KiB page of the data file in `directory`, as a disk loses a block.
inline void zeroDataPage(const std::filesystem::path& directory, std::uint64_t page) {
  std::fstream file(directory / "data.mdb", std::ios::in | std::ios::out | std::ios::binary);
  const std::vector<char> zeros(4096, 0);
  file.seekp(static_cast<std::streamoff>(page * 4096));
  file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

}  // namespace qv::testing
