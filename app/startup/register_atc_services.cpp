#include "app/startup/service_blocks.h"

namespace qv {

// Around the clock's rules, bot, channel, repositories, statistics source and game controller.
void addAtcServices(RegistrationPlan&) {}

}  // namespace qv
