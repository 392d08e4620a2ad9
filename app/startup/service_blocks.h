#pragma once

#include "app/startup/registration_plan.h"

namespace qv {

// The app's registrations, one block per game or area, each in its own
// register_<area>_services.cpp. registerServices() calls every block and registers the rows in the
// registration table's order, so a block lists its rows in any order.
//
// How to register a new service:
// 1. Find its row in app/startup/registration_table.json (the table: type name, kind and place). A
//    type that is not there cannot be registered; a new service adds its row at the end.
// 2. Give the type its locator name: a static kTypeName on the class (or on its Contract
//    interface), or, for a Qt-free rule or a template alias, a QV_LOCATOR_TYPE_NAME line in
//    app/startup/locator_type_names.h.
// 3. Add the row to the block of its area with the kind the table gives it: plan.addFactory<T>(...)
//    for a factory, plan.addLazySingleton<T>(...) for a lazy singleton, plan.addStateless<T>() and
//    plan.addUseCase<UseCase, Repository>() for the common shapes. Look dependencies up by their
//    registered type (l.get<AppEventBusContract>()), never by implementation.
// 4. Remove the row from "pending" in app/startup/registrations_folded.json. A row the code folds
//    into another service (a mapper a template replaces) goes under "folded" with that service.
// tests/app/service_registrations_test.cpp then checks the whole table, order and kind.
void addCommonServices(RegistrationPlan& plan);
void addX01Services(RegistrationPlan& plan);
void addCricketServices(RegistrationPlan& plan);
void addAtcServices(RegistrationPlan& plan);
void addParticipantsServices(RegistrationPlan& plan);
void addGamesListServices(RegistrationPlan& plan);
void addStatisticsServices(RegistrationPlan& plan);

}  // namespace qv
