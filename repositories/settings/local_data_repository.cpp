/*
 * Removes the store's directory on the calling thread and reports the outcome through a future
 * that is already finished on return.
 */
#include "repositories/settings/local_data_repository.h"

#include <QDir>
#include <QPromise>
#include <stdexcept>

namespace qv {

QFuture<void> LocalDataRepositoryImpl::deleteAllData() {
  QPromise<void> promise;
  QFuture<void> future = promise.future();
  promise.start();
  try {
    const std::optional<QString> documents = documentsDirectory_();
    // An empty path must fail here: QDir would take it for the current directory.
    if (!documents || documents->isEmpty())
      throw std::runtime_error("Unable to get application documents directory");
    QDir directory(QDir(*documents).filePath(QStringLiteral("obx_db")));
    // A directory that is not there counts as deleted.
    if (directory.exists() && !directory.removeRecursively())
      throw std::runtime_error("Could not delete " + directory.path().toStdString());
  } catch (...) {
    promise.setException(std::current_exception());
  }
  promise.finish();
  return future;
}

}  // namespace qv
