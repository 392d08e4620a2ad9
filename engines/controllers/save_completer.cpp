/*
 * Starts the promise on construction and finishes it together with its first result.
 */
#include "engines/controllers/save_completer.h"

namespace qv {

SaveCompleter::SaveCompleter() { promise_.start(); }

void SaveCompleter::complete(bool saved) {
  if (completed_) return;
  completed_ = true;
  promise_.addResult(saved);
  promise_.finish();
}

}  // namespace qv
