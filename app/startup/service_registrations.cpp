/*
 * Collects the rows of seven service blocks in a local plan, then passes them to the locator in
 * one sorted run.
 */
#include "app/startup/service_registrations.h"

#include "app/startup/registration_plan.h"
#include "app/startup/service_blocks.h"

namespace qv {

void registerServices(ServiceLocator& locator) {
  RegistrationPlan plan;
  addCommonServices(plan);
  addX01Services(plan);
  addCricketServices(plan);
  addAtcServices(plan);
  addParticipantsServices(plan);
  addGamesListServices(plan);
  addStatisticsServices(plan);
  plan.registerInto(locator);
}

}  // namespace qv
