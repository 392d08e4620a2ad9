/*
 * Holds the contact form's state and runs its submission. The topic and the diagnostics choice are
 * kept here between calls, while email and message arrive with submit, which validates them, marks
 * the form busy and starts a FeedbackSubmission. Its finished signal ends the busy state and, on
 * success, announces the sent message. Notifications from the services are passed on as the toast
 * signal.
 */
#include "screens/pages/contact_page_face.h"

#include <QClipboard>
#include <QGuiApplication>

#include "session/game_replay_log.h"

namespace qv {

ContactPageFace::ContactPageFace(FeedbackServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // Replaces the toast handler of the services passed in, and does so before submit can hand
  // services_ to a submission.
  services_.toast = [this](NotificationStatus status, const QString& message) {
    Q_EMIT toast(int(status), message);
  };
}

void ContactPageFace::setTopic(int index) {
  // The range is checked before the cast to ContactTopic, and choosing the same topic again emits
  // nothing.
  if (index < 0 || index > int(ContactTopic::other) || index == int(topic_)) return;
  topic_ = ContactTopic(index);
  Q_EMIT changed();
}

void ContactPageFace::setIncludeDiagnostics(bool include) {
  if (include == includeDiagnostics_) return;
  includeDiagnostics_ = include;
  Q_EMIT changed();
}

bool ContactPageFace::matchDiagnosticsShown() const {
  // The log may be null, so it is tested before it is asked whether it is recent.
  return includeDiagnostics_ && topic_ == ContactTopic::bugReport && services_.log &&
         services_.log->isRecent();
}

bool ContactPageFace::submit(const QString& email, const QString& message, const QVariantMap& texts) {
  if (isSubmitting_ || !sendingConfigured()) return false;
  // Both fields are validated before either result is acted on, so two mistakes show together.
  emailError_ = validateEmail(email);
  messageError_ = validateMessage(message);
  if (emailError_ != FieldError::none || messageError_ != FieldError::none) {
    Q_EMIT changed();
    return false;
  }
  // Set before the submission starts, so a second submit is turned away until finished arrives.
  isSubmitting_ = true;
  Q_EMIT changed();
  const FeedbackTexts feedbackTexts{texts.value(QStringLiteral("subject")).toString(),
                                    texts.value(QStringLiteral("sent")).toString(),
                                    texts.value(QStringLiteral("failed")).toString(),
                                    texts.value(QStringLiteral("noMailClient")).toString(),
                                    texts.value(QStringLiteral("notSent")).toString()};
  FeedbackSubmission* submission = FeedbackSubmission::start(
      services_, {topic_, email, message, includeDiagnostics_}, feedbackTexts, this);
  // With this as the context object, Qt drops the connection when the page face is destroyed.
  connect(submission, &FeedbackSubmission::finished, this, [this](bool sent) {
    isSubmitting_ = false;
    Q_EMIT changed();
    if (sent) Q_EMIT messageSent();
  });
  // True means only that sending has started; the result comes later through finished.
  return true;
}

void ContactPageFace::copyDiagnostics() {
  // Without a log the clipboard stays as it was and no success toast appears.
  if (!services_.log) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(services_.log->toDiagnosticText()));
  Q_EMIT toast(int(NotificationStatus::success), QStringLiteral("Match diagnostics copied to clipboard"));
}

}  // namespace qv
