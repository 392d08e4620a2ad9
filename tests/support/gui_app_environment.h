#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <utility>

#include "tests/support/qt_test_app.h"

namespace qv::testing {

// The warnings and errors Qt's QML engine reported since the recorder was installed.
inline QStringList& qmlProblems() {
  static QStringList problems;
  return problems;
}

inline void recordQmlProblems(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("qml")))
    qmlProblems() << message;
}

// A test executable's application object for the whole app in a window, deleted before the
// process exits: one left to the exit handlers crashes in Qt's own clean-up once a Qt Quick window
// has existed. A QApplication, as QtTest (built with Widgets) and Qt Charts take it for one.
// Register it with ::testing::AddGlobalTestEnvironment.
class GuiAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QCoreApplication::instance()) return;
    chooseTestPlatform();
    application_ = new QApplication(argc_, argv_);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("QuorvelTests"));
  }
  void TearDown() override { delete std::exchange(application_, nullptr); }

 private:
  int argc_ = 1;
  char name_[16] = "quorvel-tests";
  char* argv_[2] = {name_, nullptr};
  QApplication* application_ = nullptr;
};

}  // namespace qv::testing
