#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantMap>

#include "contact/feedback_submission.h"

namespace qv {

// The contact form's state and its submit: topic (ContactTopic index), the diagnostics switch,
// whether a submit runs, the field errors (FieldError indexes) of the last submit, and whether the
// match diagnostics card shows. A submit goes on after the page is gone (its mail draft still
// opens). UI thread only.
class ContactPageFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")
  Q_PROPERTY(int topic READ topic WRITE setTopic NOTIFY changed)
  Q_PROPERTY(bool includeDiagnostics READ includeDiagnostics WRITE setIncludeDiagnostics NOTIFY changed)
  Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
  Q_PROPERTY(bool matchDiagnosticsShown READ matchDiagnosticsShown NOTIFY changed)
  Q_PROPERTY(int emailError READ emailError NOTIFY changed)
  Q_PROPERTY(int messageError READ messageError NOTIFY changed)
  Q_PROPERTY(QString supportAddress READ supportAddress CONSTANT)
  // False when the build has neither a feedback address nor a support e-mail: nothing can be sent.
  Q_PROPERTY(bool sendingConfigured READ sendingConfigured CONSTANT)

 public:
  // The submission's toasts come out as toast(); `services.toast` is not used.
  explicit ContactPageFace(FeedbackServices services, QObject* parent = nullptr);

  int topic() const { return int(topic_); }
  void setTopic(int index);
  bool includeDiagnostics() const { return includeDiagnostics_; }
  void setIncludeDiagnostics(bool include);
  bool isSubmitting() const { return isSubmitting_; }
  bool matchDiagnosticsShown() const;
  int emailError() const { return int(emailError_); }
  int messageError() const { return int(messageError_); }
  QString supportAddress() const { return services_.supportAddress; }
  bool sendingConfigured() const {
    return !services_.feedbackDsn.isEmpty() || !services_.supportAddress.isEmpty();
  }

  // Checks the fields and, when both pass, starts the submit. `texts`: "subject", "sent",
  // "failed", "noMailClient", "notSent" (see FeedbackTexts). False when a field is refused, a
  // submit runs or sending is not configured.
  Q_INVOKABLE bool submit(const QString& email, const QString& message, const QVariantMap& texts);
  // Puts the match diagnostics on the clipboard and asks for a toast that says so.
  Q_INVOKABLE void copyDiagnostics();

 Q_SIGNALS:
  void changed();
  // The request was accepted: the page empties the message field.
  void messageSent();
  // A status toast (NotificationStatus index) for the page to show.
  void toast(int status, const QString& message);

 private:
  FeedbackServices services_;
  ContactTopic topic_ = ContactTopic::generalFeedback;
  bool includeDiagnostics_ = true;
  bool isSubmitting_ = false;
  FieldError emailError_ = FieldError::none;
  FieldError messageError_ = FieldError::none;
};

}  // namespace qv
