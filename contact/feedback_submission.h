#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "contact/contact_topic.h"
#include "contact/feedback_request.h"
#include "contact/system_info.h"
#include "ui/notification_status.h"

class QNetworkAccessManager;

namespace qv {

class GameReplayLog;

// Why a field of the contact form is refused.
enum class FieldError { none, required, invalid };

// Checked on the trimmed text: required, then one "@" with a dot after it.
FieldError validateEmail(const QString& email);
FieldError validateMessage(const QString& message);

// What the form holds when it is sent.
struct FeedbackForm {
  ContactTopic topic = ContactTopic::generalFeedback;
  QString email;
  QString message;
  bool includeDiagnostics = true;
};

// The page's localized texts the submission shows or writes.
struct FeedbackTexts {
  QString subject;       // "[<topic>] <app title> <Contact>"
  QString sent;          // success toast
  QString failed;        // error toast before the mail draft opens
  QString noMailClient;  // error toast when no mail client takes the draft
  QString notSent;       // error toast when the request failed and no support address takes a draft
};

// What a submission talks to. Defaults are the real ones (configuration, package and device
// information, the URL launcher of the plugin registry, the system clock).
struct FeedbackServices {
  std::shared_ptr<const GameReplayLog> log;
  QString feedbackDsn;
  QString supportAddress;
  std::function<SystemInfo()> systemInfo = currentSystemInfo;
  std::function<bool(const QUrl&)> canOpenUrl;
  std::function<bool(const QUrl&)> openUrl;
  std::function<void(NotificationStatus, const QString&)> toast;
  std::function<DateTime()> now = [] { return DateTime::now(); };
  FeedbackTimeouts timeouts;
};

// One submit of the contact form: the feedback request, and on any failure the error toast and
// the mail draft (with the diagnostics text when chosen); without a support address there is no
// draft, and one toast says the message was not sent. Toasts are shown only while `page`
// lives; the draft opens either way. Deletes itself after `finished`. UI thread only.
class FeedbackSubmission : public QObject {
  Q_OBJECT

 public:
  static FeedbackSubmission* start(FeedbackServices services, FeedbackForm form, FeedbackTexts texts,
                                   QObject* page);

 Q_SIGNALS:
  // `sent`: the request was accepted (the page clears the message).
  void finished(bool sent);

 private:
  FeedbackSubmission(FeedbackServices services, FeedbackForm form, FeedbackTexts texts, QObject* page);
  void run();
  void fallBackToMail(const QString& error);
  void finish(bool sent);
  void toast(NotificationStatus status, const QString& message);

  FeedbackServices services_;
  FeedbackForm form_;
  FeedbackTexts texts_;
  QPointer<QObject> page_;
  SystemInfo system_;
  QNetworkAccessManager* network_ = nullptr;
};

}  // namespace qv
