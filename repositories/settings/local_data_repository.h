#pragma once

#include <QFuture>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

namespace qv {

// Deletes the whole local object-store directory ("obx_db" below the documents directory). The
// open store is left as it is. Fails when there is no documents directory or the deletion fails.
class LocalDataRepository {
 public:
  static constexpr std::string_view kTypeName = "LocalDataRepository";
  virtual ~LocalDataRepository() = default;
  virtual QFuture<void> deleteAllData() = 0;
};

class LocalDataRepositoryImpl final : public LocalDataRepository {
 public:
  using DocumentsDirectory = std::function<std::optional<QString>()>;
  explicit LocalDataRepositoryImpl(DocumentsDirectory documentsDirectory)
      : documentsDirectory_(std::move(documentsDirectory)) {}

  QFuture<void> deleteAllData() override;

 private:
  DocumentsDirectory documentsDirectory_;
};

}  // namespace qv
