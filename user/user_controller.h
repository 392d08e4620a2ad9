#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "domain/user.h"
#include "platform/controller/controller.h"
#include "repositories/settings/get_or_create_user_use_case.h"
#include "session/app_event_bus.h"

namespace qv {

// The local user, once loaded; none before.
struct UserState {
  std::optional<User> user;
};

struct UserLoadRequested {
  static constexpr std::string_view kTypeName = "UserLoadRequested";
};
using UserEvent = std::variant<UserLoadRequested>;

// Loads (or creates) the single local user for the screens that store or query the user's data, and
// tells it on the app bus, when given one, for the controllers that wait for it (a finished match's
// save). When the use case fails it emits nothing and the failure goes to the observer. The app root
// holds it for the whole run. UI thread only.
class UserController final : public Controller<UserState, UserEvent> {
 public:
  static constexpr std::string_view kTypeName = "UserController";
  std::string_view typeName() const override { return kTypeName; }

  explicit UserController(std::shared_ptr<GetOrCreateUserUseCase> getOrCreateUser,
                          std::shared_ptr<Scheduler> scheduler = nullptr,
                          std::shared_ptr<AppEventBusContract> bus = nullptr);

 private:
  std::shared_ptr<GetOrCreateUserUseCase> getOrCreateUser_;
  std::shared_ptr<AppEventBusContract> bus_;
};

}  // namespace qv
