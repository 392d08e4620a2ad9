/*
 * Runs the deletion of local data as a controller event. The handler awaits the repository's
 * future, so it lasts until the deletion has ended, and an exception from the deletion leaves
 * through the handler.
 */
#pragma once

#include <memory>
#include <string_view>
#include <variant>

#include "platform/controller/controller.h"
#include "repositories/settings/local_data_repository.h"

namespace qv {

// Empty, so the state tells an observer neither progress nor outcome.
struct DeleteAllDataState {};
struct DeleteAllDataRequested {
  static constexpr std::string_view kTypeName = "DeleteAllDataRequested";
};
using DeleteAllDataEvent = std::variant<DeleteAllDataRequested>;

// Deletes the whole local store directory when asked; emits nothing. No screen offers it yet.
class DeleteAllDataController final : public Controller<DeleteAllDataState, DeleteAllDataEvent> {
 public:
  static constexpr std::string_view kTypeName = "DeleteAllDataController";
  std::string_view typeName() const override { return kTypeName; }

  explicit DeleteAllDataController(std::shared_ptr<LocalDataRepository> repository,
                                   std::shared_ptr<Scheduler> scheduler = nullptr)
      : Controller(DeleteAllDataState{}, std::move(scheduler)), repository_(std::move(repository)) {
    // The coroutine reads repository_ through the captured this, so the controller must be alive
    // when the handler starts.
    on<DeleteAllDataRequested>([this](const DeleteAllDataRequested&, Emitter&) -> Task<> {
      co_await awaitFuture(repository_->deleteAllData());
    });
  }

 private:
  std::shared_ptr<LocalDataRepository> repository_;
};

}  // namespace qv
