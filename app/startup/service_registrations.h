#pragma once

namespace qv {

class ServiceLocator;

// Fills the locator with every service of the app, each once, in a fixed order and of a fixed
// kind (factory or lazy singleton). Only records factories: nothing is built here.
void registerServices(ServiceLocator& locator);

}  // namespace qv
