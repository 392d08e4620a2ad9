#include "app/startup/service_blocks.h"

namespace qv {

// Cricket's rules, bot, channel, repositories, use cases and game controller.
void addCricketServices(RegistrationPlan&) {}

}  // namespace qv
