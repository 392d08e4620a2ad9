#pragma once

#include <QFuture>
#include <any>
#include <memory>
#include <string_view>

#include "platform/controller/scheduler.h"

namespace qv {

// The slot for the current game session: one optional value, empty when created. Start-up awaits
// init(); the match screens call clear() when they go away and do not wait for it. UI thread only.
class GameSessionSlotContract {
 public:
  static constexpr std::string_view kTypeName = "GameSessionSlotContract";
  virtual ~GameSessionSlotContract() = default;

  // Completes at once.
  virtual QFuture<void> init() = 0;
  // Yields once to the event loop, then empties the slot.
  virtual QFuture<void> clear() = 0;
  virtual const std::any& session() const = 0;
  virtual void setSession(std::any session) = 0;
};

class GameSessionSlot final : public GameSessionSlotContract {
 public:
  explicit GameSessionSlot(std::shared_ptr<Scheduler> scheduler = nullptr);

  QFuture<void> init() override;
  QFuture<void> clear() override;
  const std::any& session() const override { return *session_; }
  void setSession(std::any session) override { *session_ = std::move(session); }

 private:
  std::shared_ptr<Scheduler> scheduler_;
  // Shared with a pending clear(), which may run after the slot is gone.
  std::shared_ptr<std::any> session_ = std::make_shared<std::any>();
};

}  // namespace qv
