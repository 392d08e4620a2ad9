/*
 * Rethrows the stored exception to sort it by its type, so `error` must hold one: rethrowing a
 * null pointer breaks the standard library's precondition.
 */
#include "engines/controllers/save_failure.h"

#include "repositories/frame/repository_error.h"
#include "repositories/frame/write_failure_fallback.h"

namespace qv {

SaveFailure saveFailureOf(const std::exception_ptr& error, const std::string& entity) {
  try {
    std::rethrow_exception(error);
  } catch (const SaveFailedError& e) {
    return SaveFailure{.entity = e.entity(), .error = e.error(), .diskFull = e.diskFull()};
  } catch (...) {
    return SaveFailure{.entity = entity, .error = errorTextOf(error), .diskFull = isDiskFull(error)};
  }
}

}  // namespace qv
