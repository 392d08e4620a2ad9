/*
 * Keeps one process-wide navigator pointer, which it does not own, behind static calls.
 */
#include "session/navigator.h"

namespace qv {
namespace {
Navigator* currentNavigator = nullptr;
}  // namespace

Navigator* Navigator::current() { return currentNavigator; }

void Navigator::setCurrent(Navigator* navigator) { currentNavigator = navigator; }

}  // namespace qv
