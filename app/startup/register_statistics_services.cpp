#include "app/startup/service_blocks.h"

namespace qv {

// The aggregated-statistics controllers.
void addStatisticsServices(RegistrationPlan&) {}

}  // namespace qv
