/*
 * Handles a load request by awaiting the use case, emitting the user as the new state, then
 * publishing it on the bus if one was given.
 */
#include "user/user_controller.h"

namespace qv {

UserController::UserController(std::shared_ptr<GetOrCreateUserUseCase> getOrCreateUser,
                               std::shared_ptr<Scheduler> scheduler, std::shared_ptr<AppEventBusContract> bus)
    : Controller(UserState{}, std::move(scheduler)),
      getOrCreateUser_(std::move(getOrCreateUser)),
      bus_(std::move(bus)) {
  on<UserLoadRequested>([this](const UserLoadRequested&, Emitter& emit) -> Task<> {
    User user = co_await awaitFuture(getOrCreateUser_->call());
    // Emits a copy, because publishing moves from user.
    emit(UserState{user});
    if (bus_) bus_->publishUserLoaded(std::move(user));
  });
}

}  // namespace qv
