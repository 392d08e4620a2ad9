/*
 * Carries one submit of the contact form from start to end, then deletes itself. After start()
 * queues it, run() gathers the system facts and tries the direct request; a success goes straight
 * to finish(), while a missing DSN or a failure goes through the mail draft first. Each path
 * reaches finish() once, and that is what frees the object. The services are plain callables, so
 * the surroundings can be replaced without touching this flow.
 */
#include "contact/feedback_submission.h"

#include <QNetworkAccessManager>
#include <QRegularExpression>

#include "contact/diagnostics_text.h"
#include "contact/mail_draft.h"
#include "platform/logging/app_logger.h"
#include "session/game_replay_log.h"

namespace qv {

FieldError validateEmail(const QString& email) {
  const QString trimmed = email.trimmed();
  if (trimmed.isEmpty()) return FieldError::required;
  static const QRegularExpression pattern(QStringLiteral("^[^@]+@[^@]+\\.[^@]+$"));
  return pattern.match(trimmed).hasMatch() ? FieldError::none : FieldError::invalid;
}

FieldError validateMessage(const QString& message) {
  return message.trimmed().isEmpty() ? FieldError::required : FieldError::none;
}

FeedbackSubmission* FeedbackSubmission::start(FeedbackServices services, FeedbackForm form,
                                              FeedbackTexts texts, QObject* page) {
  auto* submission = new FeedbackSubmission(std::move(services), std::move(form), std::move(texts), page);
  // Runs from the event loop, so the caller connects to `finished` before it can come.
  QMetaObject::invokeMethod(submission, &FeedbackSubmission::run, Qt::QueuedConnection);
  return submission;
}

// The page is only watched through a QPointer and not made the parent, so closing it does not cut
// off a request under way.
FeedbackSubmission::FeedbackSubmission(FeedbackServices services, FeedbackForm form, FeedbackTexts texts,
                                       QObject* page)
    : services_(std::move(services)), form_(std::move(form)), texts_(std::move(texts)), page_(page) {
  // Later code dereferences the log without a test, so a missing one is replaced here.
  if (!services_.log) services_.log = std::make_shared<GameReplayLog>();
  // Trimmed as the validators do it, so what is sent is the text they judged.
  form_.email = form_.email.trimmed();
  form_.message = form_.message.trimmed();
}

void FeedbackSubmission::run() {
  try {
    // Read before anything else because both the event and the mail draft use it. If it throws,
    // `system_` keeps its empty fields and the draft can still open.
    system_ = services_.systemInfo();
  } catch (const std::exception& error) {
    fallBackToMail(QString::fromUtf8(error.what()));
    return;
  }
  // Without a configured DSN the mail draft is the way, not a failure.
  if (services_.feedbackDsn.isEmpty()) {
    // The empty text tells fallBackToMail() that nothing failed: no log line and no failure toast.
    fallBackToMail({});
    return;
  }
  const std::optional<FeedbackEndpoint> endpoint = parseFeedbackDsn(services_.feedbackDsn);
  if (!endpoint) {
    fallBackToMail(QStringLiteral("Could not parse DSN."));
    return;
  }
  // Owned by the submission, so the manager and its reply last until finish(), and the callback's
  // `this` is valid when it runs.
  network_ = new QNetworkAccessManager(this);
  // The values follow the member order of FeedbackEvent; reordering that struct means reordering
  // this list.
  const FeedbackEvent event{newFeedbackEventId(), services_.now(),          form_.topic, form_.email,
                            form_.message,        form_.includeDiagnostics, system_};
  sendFeedbackEvent(
      *network_, *endpoint, event, *services_.log,
      [this](std::optional<QString> error) {
        if (error) {
          fallBackToMail(*error);
          return;
        }
        toast(NotificationStatus::success, texts_.sent);
        finish(true);
      },
      services_.timeouts);
}

// Ends with finish(false) even when the draft opens, since an opened draft is not yet a sent
// message.
void FeedbackSubmission::fallBackToMail(const QString& error) {
  if (!error.isEmpty()) appLogger().error("Direct feedback submission failed: " + error.toStdString());
  if (services_.supportAddress.isEmpty()) {
    toast(NotificationStatus::error, texts_.notSent);
    finish(false);
    return;
  }
  // Comes after the address check, so a user without a support address sees one toast and not two.
  if (!error.isEmpty()) toast(NotificationStatus::error, texts_.failed);
  QString body = form_.message;
  if (form_.includeDiagnostics) {
    body += QStringLiteral("\n\n") + buildDiagnosticsText(system_, *services_.log,
                                                          form_.topic == ContactTopic::bugReport,
                                                          services_.now());
  }
  // The draft reads: the sender line, a blank line, the message, then the diagnostics after
  // another blank line.
  const QUrl url = feedbackMailUrl(services_.supportAddress, texts_.subject,
                                   QStringLiteral("From: ") + form_.email + QStringLiteral("\n\n") + body);
  // Calling an empty std::function throws, hence the first test. A caller that sets `canOpenUrl`
  // must set `openUrl` too.
  if (services_.canOpenUrl && services_.canOpenUrl(url)) {
    services_.openUrl(url);
  } else {
    toast(NotificationStatus::error, texts_.noMailClient);
  }
  finish(false);
}

void FeedbackSubmission::finish(bool sent) {
  Q_EMIT finished(sent);
  // Deferred because this can run inside the reply's own `finished` handler, and deleting at once
  // would destroy that reply with its manager.
  deleteLater();
}

void FeedbackSubmission::toast(NotificationStatus status, const QString& message) {
  if (page_ && services_.toast) services_.toast(status, message);
}

}  // namespace qv
