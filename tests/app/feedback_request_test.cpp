#include "contact/feedback_request.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <nlohmann/json.hpp>
#include <optional>

#include "contact/diagnostics_text.h"
#include "contact/feedback_submission.h"
#include "contact/mail_draft.h"
#include "domain/value/clock.h"
#include "platform/crashreport/crash_reporter.h"
#include "screens/pages/contact_page_face.h"
#include "session/game_replay_log.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

TEST(ParseFeedbackDsnTest, GivesTheStoreEndpointAndKeyOfAUsableDsn) {
  struct Case {
    const char* dsn;
    const char* endpoint;
  };
  const Case cases[] = {
      {"https://0123456789abcdef0123456789abcdef@o1.ingest.example.io/42",
       "https://o1.ingest.example.io/api/42/store/"},
      {"https://0123456789abcdef0123456789abcdef:secret@example.io:8080/42/",
       "https://example.io:8080/api/42/store/"},
      {"https://0123456789abcdef0123456789abcdef@example.io:443/42", "https://example.io/api/42/store/"},
      {"https://0123456789abcdef0123456789abcdef@example.io:0/42", "https://example.io/api/42/store/"},
      {"http://0123456789abcdef0123456789abcdef@127.0.0.1:80/7/extra", "http://127.0.0.1/api/7/store/"},
      {"http://0123456789abcdef0123456789abcdef@localhost:9000/7", "http://localhost:9000/api/7/store/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dsn);
    const auto parsed = parseFeedbackDsn(QString::fromUtf8(c.dsn));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->endpoint, QString::fromUtf8(c.endpoint));
    EXPECT_EQ(parsed->publicKey, QString::fromLatin1(kKey));
  }
}

TEST(ParseFeedbackDsnTest, RefusesABadDsnAndNeverLogsIt) {
  const char* cases[] = {
      "",
      "not a dsn",
      "http://0123456789abcdef0123456789abcdef@example.io/42",  // plain http off the machine
      "ftp://0123456789abcdef0123456789abcdef@example.io/42",
      "https://example.io/42",
      "https://0123456789ABCDEF0123456789ABCDEF@example.io/42",
      "https://0123456789abcdef@example.io/42",
      "https://0123456789abcdef0123456789abcdef@example.io",
      "https://0123456789abcdef0123456789abcdef@example.io/",
  };
  for (const char* dsn : cases) {
    SCOPED_TRACE(dsn);
    testing::LogCapture log;
    EXPECT_FALSE(parseFeedbackDsn(QString::fromUtf8(dsn)).has_value());
    EXPECT_NE(log.messages().find("Failed to parse Sentry DSN: "), std::string::npos);
    if (*dsn) {
      EXPECT_EQ(log.text().find(dsn), std::string::npos);
    }
  }
}

SystemInfo fixedSystem() {
  return {QStringLiteral("Quorvel"), QStringLiteral("1.0.24"), QStringLiteral("24"),
          QStringLiteral("Debian 12"), QStringLiteral("board Lab PC (6.1.0)")};
}

FeedbackEvent fixedEvent(ContactTopic topic, bool includeDiagnostics) {
  return {QStringLiteral("00112233445566778899aabbccddeeff"),
          DateTime::utc(2026, 3, 4, 5, 6, 7, 89),
          topic,
          QStringLiteral("ann@example.org"),
          QStringLiteral("Hello \"there\"\nline two"),
          includeDiagnostics,
          fixedSystem()};
}

class FeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }

  // A log with one recorded transition one minute ago, so it is recent.
  void record() {
    clock_.set(DateTime::utc(2026, 3, 4, 5, 5).microsecondsSinceEpoch());
    log_.addEntry("X01UndoRequested", "Turn action dispatched: X01UndoRequested", "x01");
    clock_.advance(60'000'000);
  }

  ManualClock clock_{DateTime::utc(2026, 3, 4, 5, 6).microsecondsSinceEpoch()};
  GameReplayLog log_{&clock_};
};

TEST_F(FeedbackTest, TheEventBodyHasItsMembersInOrder) {
  const std::string head =
      R"j({"event_id":"00112233445566778899aabbccddeeff","timestamp":"2026-03-04T05:06:07.089Z","platform":"other",)j"
      R"j("logger":"feedback_form","message":{"formatted":"User Feedback (%1): Hello \"there\"\nline two"},)j"
      R"j("user":{"email":"ann@example.org"},)j"
      R"j("tags":{"feedback_form":"true","feedback_topic":"%1","sender_email":"ann@example.org"})j";
  const std::string diagnostics =
      R"j(,"contexts":{"diagnostics":{"app_name":"Quorvel","app_version":"1.0.24 (24)","os":"linux",)j"
      R"j("os_version":"Debian 12","device":"board Lab PC (6.1.0)","udid":"Unknown UDID"}})j";
  const auto expected = [&](const char* topic, bool withDiagnostics) {
    return QString::fromStdString(head + (withDiagnostics ? diagnostics : "") + "}")
        .arg(QLatin1String(topic));
  };
  record();
  EXPECT_EQ(QString::fromUtf8(feedbackEventBody(fixedEvent(ContactTopic::bugReport, false), log_)),
            expected("Bug Report", false));
  EXPECT_EQ(QString::fromUtf8(feedbackEventBody(fixedEvent(ContactTopic::featureRequest, true), log_)),
            expected("Feature Request", true));
  EXPECT_EQ(
      QString::fromUtf8(feedbackEventBody(fixedEvent(ContactTopic::other, true), GameReplayLog(&clock_))),
      expected("Other", true));
}

TEST_F(FeedbackTest, ABugReportCarriesTheRecentGameOnly) {
  const auto gameOf = [&](const GameReplayLog& log) {
    return nlohmann::ordered_json::parse(
               feedbackEventBody(fixedEvent(ContactTopic::bugReport, true), log).toStdString())
        .at("contexts");
  };
  EXPECT_FALSE(gameOf(log_).contains("game_diagnostics")) << "nothing recorded";
  record();
  EXPECT_EQ(gameOf(log_).at("game_diagnostics"), *log_.toJsonMap());
  clock_.advance(45LL * 60'000'000);
  EXPECT_FALSE(gameOf(log_).contains("game_diagnostics")) << "45 quiet minutes";
}

TEST_F(FeedbackTest, TheDiagnosticsTextHasTheSystemBlockAndTheRecentGame) {
  const QString rule = QString(34, QLatin1Char('-'));
  const QString system = rule + "\nDIAGNOSTIC LOGS (System Info)\n" + rule +
                         "\nApp Name: Quorvel\nVersion: 1.0.24 (24)\nOS: linux (Debian 12)\n"
                         "Device: board Lab PC (6.1.0)\nUser UDID: Unknown UDID\n"
                         "Date/Time: 2026-03-04T05:06:07.089Z UTC\n" +
                         rule + "\n";
  const DateTime now = DateTime::utc(2026, 3, 4, 5, 6, 7, 89);
  EXPECT_EQ(buildDiagnosticsText(fixedSystem(), log_, true, now), system) << "nothing recorded";
  record();
  EXPECT_EQ(buildDiagnosticsText(fixedSystem(), log_, false, now), system);
  EXPECT_EQ(buildDiagnosticsText(fixedSystem(), log_, true, now),
            system + "\n" + QString::fromStdString(log_.toDiagnosticText()) + "\n" +
                "\n--- GAME REPLAY STATE (JSON) ---\n" + QString::fromStdString(*log_.toPrettyJson()) + "\n" +
                QString(32, QLatin1Char('-')) + "\n");
}

TEST(MailDraftTest, EncodesEveryKeyAndValueAsAUriComponent) {
  EXPECT_EQ(encodeQueryParameters({{"subject", "[Bug Report] Quorvel Contact"},
                                   {"body", "From: a+b@x.org\n\nHi & bye = 100% ?#"},
                                   {"ké y", "ü"}}),
            "subject=%5BBug%20Report%5D%20Quorvel%20Contact"
            "&body=From%3A%20a%2Bb%40x.org%0A%0AHi%20%26%20bye%20%3D%20100%25%20%3F%23"
            "&k%C3%A9%20y=%C3%BC");
  EXPECT_EQ(feedbackMailUrl("help@example.org", "[Other] Hi", "x&y").toString(QUrl::FullyEncoded),
            "mailto:help@example.org?subject=%5BOther%5D%20Hi&body=x%26y");
}

// A server that takes the connection and never answers.
class SilentServer {
 public:
  SilentServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) socket->setParent(&server_);
    });
  }
  quint16 port() const { return server_.serverPort(); }

 private:
  QTcpServer server_;
};

struct Outcome {
  bool done = false;
  std::optional<QString> error;
};

TEST_F(FeedbackTest, TheRequestSucceedsOnlyOn200To202) {
  struct Case {
    int status;
    const char* error;  // nullptr: success
  };
  const Case cases[] = {{200, nullptr},
                        {201, nullptr},
                        {202, nullptr},
                        {400, "Server returned status code 400: {\"detail\":\"nope\"}"},
                        {500, "Server returned status code 500: {\"detail\":\"nope\"}"}};
  QNetworkAccessManager network;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    testing::LocalHttpServer server;
    server.respondWith(c.status, R"({"detail":"nope"})");
    const FeedbackEndpoint endpoint{server.url("/api/42/store/"), QString::fromLatin1(kKey)};
    const FeedbackEvent event = fixedEvent(ContactTopic::bugReport, true);
    Outcome outcome;
    sendFeedbackEvent(network, endpoint, event, log_, [&](std::optional<QString> error) {
      outcome = {true, std::move(error)};
    });
    ASSERT_TRUE(testing::waitUntil([&] { return outcome.done; }));
    if (c.error) {
      EXPECT_EQ(outcome.error, QString::fromUtf8(c.error));
    } else {
      EXPECT_EQ(outcome.error, std::nullopt);
    }
    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/api/42/store/");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    EXPECT_EQ(request.headers.value("x-sentry-auth"),
              "Sentry sentry_version=7, sentry_client=" + crashreport::clientName().toUtf8() +
                  ", sentry_key=" + kKey);
    EXPECT_EQ(request.body, feedbackEventBody(event, log_));
  }
}

TEST_F(FeedbackTest, ASilentServerOrARefusedConnectionFails) {
  SilentServer silent;
  const quint16 ports[] = {silent.port(), testing::closedLocalPort()};
  QNetworkAccessManager network;
  for (const quint16 port : ports) {
    SCOPED_TRACE(port);
    const FeedbackEndpoint endpoint{QStringLiteral("http://127.0.0.1:%1/api/42/store/").arg(port),
                                    QString::fromLatin1(kKey)};
    Outcome outcome;
    sendFeedbackEvent(
        network, endpoint, fixedEvent(ContactTopic::other, false), log_,
        [&](std::optional<QString> error) {
          outcome = {true, std::move(error)};
        },
        {.connect = std::chrono::milliseconds(5000), .overall = std::chrono::milliseconds(300)});
    ASSERT_TRUE(testing::waitUntil([&] { return outcome.done; }));
    EXPECT_TRUE(outcome.error.has_value());
  }
}

TEST(ContactFormTest, ChecksTheTrimmedEmailAndMessage) {
  struct Case {
    const char* email;
    FieldError error;
  };
  const Case emails[] = {{"", FieldError::required},
                         {"   ", FieldError::required},
                         {"ann@example", FieldError::invalid},
                         {"ann@@example.org", FieldError::invalid},
                         {"ann.example.org", FieldError::invalid},
                         {"ann@example.org  ", FieldError::none},
                         {"a@b.c", FieldError::none}};
  for (const Case& c : emails) EXPECT_EQ(validateEmail(QString::fromUtf8(c.email)), c.error) << c.email;
  EXPECT_EQ(validateMessage(" \n\t "), FieldError::required);
  EXPECT_EQ(validateMessage(" hi "), FieldError::none);
}

// One submit against a local server: the toasts it shows and the mail draft it opens.
class FeedbackSubmissionTest : public FeedbackTest {
 protected:
  FeedbackServices services(const QString& dsn) {
    FeedbackServices s;
    s.log = sharedLog_;
    s.feedbackDsn = dsn;
    s.supportAddress = supportAddress_;
    s.systemInfo = fixedSystem;
    s.canOpenUrl = [this](const QUrl&) { return mailClient_; };
    s.openUrl = [this](const QUrl& url) {
      opened_.push_back(url);
      return true;
    };
    s.toast = [this](NotificationStatus status, const QString& message) {
      toasts_.push_back({status, message});
    };
    s.now = [] { return DateTime::utc(2026, 3, 4, 5, 6, 7, 89); };
    s.timeouts = {.connect = std::chrono::milliseconds(5000), .overall = std::chrono::milliseconds(300)};
    return s;
  }

  bool submit(const QString& dsn, QObject* page, ContactTopic topic = ContactTopic::bugReport) {
    std::optional<bool> sent;
    auto* submission = FeedbackSubmission::start(
        services(dsn), {topic, " ann@example.org ", " It broke. ", true}, kTexts, page);
    QObject::connect(submission, &FeedbackSubmission::finished, [&](bool ok) { sent = ok; });
    EXPECT_TRUE(testing::waitUntil([&] { return sent.has_value(); }));
    return sent.value_or(false);
  }

  QString dsnFor(quint16 port) const {
    return QStringLiteral("http://%1@127.0.0.1:%2/42").arg(kKey).arg(port);
  }

  const FeedbackTexts kTexts{"[Bug Report] Quorvel Contact", "sent", "failed", "no mail client", "not sent"};
  QString supportAddress_ = QStringLiteral("help@example.org");
  std::shared_ptr<GameReplayLog> sharedLog_ = std::make_shared<GameReplayLog>(&clock_);
  bool mailClient_ = true;
  std::vector<QUrl> opened_;
  std::vector<std::pair<NotificationStatus, QString>> toasts_;
  QObject page_;
};

TEST_F(FeedbackSubmissionTest, AnAcceptedRequestShowsTheSuccessToastAndOpensNoDraft) {
  for (const int status : {200, 201, 202}) {
    SCOPED_TRACE(status);
    toasts_.clear();
    testing::LocalHttpServer server;
    server.respondWith(status);
    EXPECT_TRUE(submit(dsnFor(server.port()), &page_));
    EXPECT_EQ(toasts_,
              (std::vector<std::pair<NotificationStatus, QString>>{{NotificationStatus::success, "sent"}}));
    EXPECT_TRUE(opened_.empty());
  }
}

TEST_F(FeedbackSubmissionTest, AFailedRequestShowsTheErrorToastAndOpensTheDraft) {
  SilentServer silent;
  testing::LocalHttpServer refusing;
  refusing.respondWith(400);
  testing::LocalHttpServer failing;
  failing.respondWith(500, "boom");
  const QString dsns[] = {dsnFor(refusing.port()), dsnFor(failing.port()), dsnFor(silent.port()),
                          dsnFor(testing::closedLocalPort()),
                          QStringLiteral("http://%1@example.org/42").arg(kKey)};
  for (const QString& dsn : dsns) {
    SCOPED_TRACE(dsn.toStdString());
    toasts_.clear();
    opened_.clear();
    EXPECT_FALSE(submit(dsn, &page_));
    EXPECT_EQ(toasts_,
              (std::vector<std::pair<NotificationStatus, QString>>{{NotificationStatus::error, "failed"}}));
    ASSERT_EQ(opened_.size(), 1U);
    const QString body =
        "From: ann@example.org\n\nIt broke.\n\n" +
        buildDiagnosticsText(fixedSystem(), *sharedLog_, true, DateTime::utc(2026, 3, 4, 5, 6, 7, 89));
    EXPECT_EQ(opened_.front(), feedbackMailUrl("help@example.org", "[Bug Report] Quorvel Contact", body));
  }
}

TEST_F(FeedbackSubmissionTest, WithoutADsnTheDraftOpensWithoutAnErrorAndWithoutAClientTheToastSaysSo) {
  EXPECT_FALSE(submit({}, &page_, ContactTopic::other));
  EXPECT_TRUE(toasts_.empty());
  ASSERT_EQ(opened_.size(), 1U);
  EXPECT_EQ(opened_.front().query(QUrl::FullyEncoded).count("GAME%20REPLAY"), 0);

  mailClient_ = false;
  opened_.clear();
  EXPECT_FALSE(submit({}, &page_));
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(
      toasts_,
      (std::vector<std::pair<NotificationStatus, QString>>{{NotificationStatus::error, "no mail client"}}));
}

// No address to write to: one toast says the message was not sent, and no draft opens.
TEST_F(FeedbackSubmissionTest, WithoutASupportAddressOneToastSaysTheMessageWasNotSent) {
  supportAddress_.clear();
  for (const QString& dsn : {QString(), dsnFor(testing::closedLocalPort())}) {
    SCOPED_TRACE(dsn.toStdString());
    toasts_.clear();
    EXPECT_FALSE(submit(dsn, &page_));
    EXPECT_EQ(toasts_,
              (std::vector<std::pair<NotificationStatus, QString>>{{NotificationStatus::error, "not sent"}}));
    EXPECT_TRUE(opened_.empty());
  }
}

TEST(ContactPageFaceTest, ABuildWithoutAnyAddressCannotSubmit) {
  testing::ensureQtApplication();
  ContactPageFace nothing{FeedbackServices{}};
  EXPECT_FALSE(nothing.sendingConfigured());
  EXPECT_FALSE(nothing.submit(QStringLiteral("ann@example.org"), QStringLiteral("Hi"), {}));
  EXPECT_FALSE(nothing.isSubmitting());

  FeedbackServices mailOnly;
  mailOnly.supportAddress = QStringLiteral("help@example.org");
  EXPECT_TRUE(ContactPageFace(mailOnly).sendingConfigured());
  FeedbackServices requestOnly;
  requestOnly.feedbackDsn = QStringLiteral("http://key@example.org/42");
  EXPECT_TRUE(ContactPageFace(requestOnly).sendingConfigured());
}

TEST_F(FeedbackSubmissionTest, AfterThePageIsGoneNoToastShowsButTheDraftStillOpens) {
  auto* page = new QObject;
  std::optional<bool> sent;
  auto* submission =
      FeedbackSubmission::start(services(dsnFor(testing::closedLocalPort())),
                                {ContactTopic::other, "ann@example.org", "Hi", false}, kTexts, page);
  QObject::connect(submission, &FeedbackSubmission::finished, [&](bool ok) { sent = ok; });
  delete page;
  ASSERT_TRUE(testing::waitUntil([&] { return sent.has_value(); }));
  EXPECT_TRUE(toasts_.empty());
  ASSERT_EQ(opened_.size(), 1U);
  EXPECT_EQ(opened_.front(), feedbackMailUrl("help@example.org", "[Bug Report] Quorvel Contact",
                                             "From: ann@example.org\n\nHi"));
}

}  // namespace
}  // namespace qv
