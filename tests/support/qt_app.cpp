/*
 * Creates a static QCoreApplication unless one exists; its argc and argv must outlive it.
 */
#include "tests/support/qt_app.h"

namespace qv::testing {

void ensureQtApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "quorvel-tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

}  // namespace qv::testing
