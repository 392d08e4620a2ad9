#include "user/user_controller.h"

namespace qv {

UserController::UserController(std::shared_ptr<GetOrCreateUserUseCase> getOrCreateUser,
                               std::shared_ptr<Scheduler> scheduler)
    : Controller(UserState{}, std::move(scheduler)), getOrCreateUser_(std::move(getOrCreateUser)) {
  on<UserLoadRequested>([this](const UserLoadRequested&, Emitter& emit) -> Task<> {
    User user = co_await awaitFuture(getOrCreateUser_->call());
    emit(UserState{std::move(user)});
  });
}

}  // namespace qv
