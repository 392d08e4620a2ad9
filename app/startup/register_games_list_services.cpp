#include "app/startup/service_blocks.h"

namespace qv {

// The games lists' controllers and the game launcher.
void addGamesListServices(RegistrationPlan&) {}

}  // namespace qv
