/*
 * Turns each added type name into its index in kRegistrationOrder, then sorts by that index and
 * runs the stored registrations against a locator.
 */
#include "app/startup/registration_plan.h"

#include <algorithm>
#include <string>

#include "app/startup/registration_order.h"

namespace qv {

void RegistrationPlan::add(std::string_view typeName, std::function<void(ServiceLocator&)> registerRow) {
  const auto* at = std::find(kRegistrationOrder.begin(), kRegistrationOrder.end(), typeName);
  // Checked before the row is stored, so a refused type leaves the plan unchanged.
  if (at == kRegistrationOrder.end())
    throw LocatorError("not in the registration table: " + std::string(typeName));
  rows_.push_back({static_cast<std::size_t>(at - kRegistrationOrder.begin()), std::move(registerRow)});
}

void RegistrationPlan::registerInto(ServiceLocator& locator) const {
  // Sorting pointers leaves rows_ untouched, as this const method must, and copies no
  // std::function.
  std::vector<const Row*> ordered;
  ordered.reserve(rows_.size());
  for (const Row& row : rows_) ordered.push_back(&row);
  // Stable, so a type added twice reaches the locator twice and is refused there.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Row* a, const Row* b) { return a->position < b->position; });
  for (const Row* row : ordered) row->registerRow(locator);
}

}  // namespace qv
