#include "app/startup/service_blocks.h"

namespace qv {

// Players and teams: their repositories, use cases, table and form controllers.
void addParticipantsServices(RegistrationPlan&) {}

}  // namespace qv
