#pragma once

#include <QMap>
#include <QString>
#include <exception>

namespace qv {

namespace crashreport {
class CrashReporter;
}

// Where controller errors go: the crash reporter in the app, a recorder in tests.
class ControllerErrorReporter {
 public:
  using Tags = QMap<QString, QString>;
  virtual ~ControllerErrorReporter() = default;
  virtual void report(const std::exception_ptr& error, const Tags& tags) = 0;
};

// Captures each error with the crash reporter while reporting is enabled; drops it otherwise. The
// reporter must outlive this object.
class CrashReporterErrorReporter final : public ControllerErrorReporter {
 public:
  explicit CrashReporterErrorReporter(crashreport::CrashReporter& reporter) : reporter_(reporter) {}
  void report(const std::exception_ptr& error, const Tags& tags) override;

 private:
  crashreport::CrashReporter& reporter_;
};

}  // namespace qv
