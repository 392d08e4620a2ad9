#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/objectstore/data_file_check.h"

// Damage to a store's data file, page by page, as the damage tests make it (4096-byte pages).
namespace qv::testing {

// Writes zeros over page `pgno` of the data file in `directory`.
inline void zeroPage(const std::filesystem::path& directory, std::uint64_t pgno) {
  std::fstream file(directory / "data.mdb", std::ios::in | std::ios::out | std::ios::binary);
  const std::vector<char> zeros(4096, 0);
  file.seekp(static_cast<std::streamoff>(pgno * 4096));
  file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// The root page of the table of trees as the newer of the two headers names it.
inline std::uint64_t tableOfTreesPage(const std::filesystem::path& directory) {
  std::ifstream file(directory / "data.mdb", std::ios::binary);
  std::uint64_t newestTxn = 0, page = 0;
  for (std::uint64_t slot : {0, 1}) {
    char header[152];
    file.seekg(static_cast<std::streamoff>(slot * 4096));
    file.read(header, sizeof(header));
    std::uint64_t root = 0, txn = 0;
    std::memcpy(&root, header + 128, sizeof(root));
    std::memcpy(&txn, header + 144, sizeof(txn));
    if (txn >= newestTxn) {
      newestTxn = txn;
      page = root;
    }
  }
  return page;
}

// The pages of the data file in `directory` that hold rows of `entity`, in file order.
inline std::set<std::uint64_t> pagesOfRows(const std::filesystem::path& directory, std::uint32_t entity) {
  std::set<std::uint64_t> pages;
  objectstore::detail::SalvageVisitor where;
  where.wanted = [&](const std::string& name) { return name == "e" + std::to_string(entity); };
  where.entry = [&](const objectstore::detail::SalvagedEntry& row) { pages.insert(row.valueOffset / 4096); };
  objectstore::detail::salvageDataFile(directory, where);
  return pages;
}

}  // namespace qv::testing
