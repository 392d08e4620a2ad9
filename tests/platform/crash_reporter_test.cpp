#include "platform/crashreport/crash_reporter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <memory>
#include <sstream>

#include "platform/logging/app_logger.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/qt_test_app.h"

namespace qv::crashreport {
namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

QJsonObject parseObject(const QByteArray& line) { return QJsonDocument::fromJson(line).object(); }

class CrashReporterTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }

  CrashReportOptions optionsFor(const QString& dsn) {
    CrashReportOptions options;
    options.dsn = dsn;
    options.environment = QStringLiteral("production");
    options.release = QStringLiteral("com.kestrova.quorvel@1.0.24+24");
    options.dist = QStringLiteral("24");
    return options;
  }

  QString localDsn() const {
    return QStringLiteral("http://%1@127.0.0.1:%2/42").arg(kKey).arg(server_.port());
  }

  testing::LocalHttpServer server_;
};

TEST(CrashReportDsnTest, ParsesTheKeyProjectAndEnvelopeEndpoint) {
  struct Case {
    const char* dsn;
    bool valid;
    const char* key;
    const char* secret;
    const char* project;
    const char* endpoint;
  };
  const Case cases[] = {
      {"https://abc@o1.ingest.example.io/77", true, "abc", "", "77",
       "https://o1.ingest.example.io/api/77/envelope/"},
      {"http://abc:shh@127.0.0.1:8080/4", true, "abc", "shh", "4", "http://127.0.0.1:8080/api/4/envelope/"},
      {"https://abc@example.io/relay/prefix/9/", true, "abc", "", "9",
       "https://example.io/relay/prefix/api/9/envelope/"},
      {"https://example.io/9", false, "", "", "", ""},       // no key
      {"https://abc@example.io/", false, "", "", "", ""},    // no project
      {"https://abc@example.io/x9", false, "", "", "", ""},  // project not numeric
      {"ftp://abc@example.io/9", false, "", "", "", ""},
      {"not a dsn", false, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dsn);
    const auto dsn = CrashReportDsn::parse(QString::fromUtf8(c.dsn));
    ASSERT_EQ(dsn.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(dsn->publicKey, QString::fromUtf8(c.key));
    EXPECT_EQ(dsn->secretKey, QString::fromUtf8(c.secret));
    EXPECT_EQ(dsn->projectId, QString::fromUtf8(c.project));
    EXPECT_EQ(dsn->envelopeEndpoint.toString(), QString::fromUtf8(c.endpoint));
  }
}

TEST(CrashReportOptionsTest, TheAppsOptionsNameTheReleaseAndSendPersonalData) {
  CrashReportOptions options;
  configureCrashReporting(options);
  EXPECT_EQ(options.environment, "production");
  EXPECT_EQ(options.release, "com.kestrova.quorvel@1.0.24+24");
  EXPECT_EQ(options.dist, "24");
  EXPECT_EQ(options.sampleRate, 1.0);
  EXPECT_EQ(options.tracesSampleRate, 1.0);
  EXPECT_TRUE(options.sendDefaultPii);
  EXPECT_EQ(options.inAppIncludes, QStringList{"quorvel"});
  EXPECT_FALSE(options.considerInAppFramesByDefault);
  EXPECT_EQ(options.diagnosticLevel, CrashReportLevel::warning);
  EXPECT_FALSE(options.debug);
}

TEST_F(CrashReporterTest, SendsEachCaptureAsAnEnvelopeTheProtocolAccepts) {
  struct Case {
    const char* name;
    bool exception;
    bool personalData;
    CrashReporter::Tags tags;
  };
  const Case cases[] = {
      {"exception with tags and personal data",
       true,
       true,
       {{"mechanism", "controller"}, {"controller", "X01GameController"}}},
      {"exception without personal data", true, false, {}},
      {"message", false, true, {{"area", "start-up"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrashReporter reporter;
    CrashReportOptions options = optionsFor(localDsn());
    options.sendDefaultPii = c.personalData;
    reporter.start(options);
    ASSERT_TRUE(reporter.isEnabled());
    QSignalSpy sent(&reporter, &CrashReporter::eventSent);

    const qsizetype before = server_.requests().size();
    const QString id =
        c.exception ? reporter.captureException(std::runtime_error("boom"), c.tags)
                    : reporter.captureMessage(QStringLiteral("hello"), CrashReportLevel::warning, c.tags);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch())
        << id.toStdString();
    ASSERT_TRUE(testing::waitUntil([&] { return sent.count() == 1; }));
    ASSERT_EQ(server_.requests().size(), before + 1);

    const auto& request = server_.requests().last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/api/42/envelope/");
    EXPECT_EQ(request.headers.value("content-type"), "application/x-sentry-envelope");
    const QByteArray auth = request.headers.value("x-sentry-auth");
    EXPECT_TRUE(auth.startsWith("Sentry ")) << auth.toStdString();
    EXPECT_TRUE(auth.contains("sentry_version=7")) << auth.toStdString();
    EXPECT_TRUE(auth.contains(QByteArray("sentry_key=") + kKey)) << auth.toStdString();
    EXPECT_TRUE(auth.contains("sentry_client=")) << auth.toStdString();

    const QList<QByteArray> lines = request.body.split('\n');
    ASSERT_GE(lines.size(), 3);
    const QJsonObject header = parseObject(lines[0]);
    const QJsonObject item = parseObject(lines[1]);
    const QJsonObject event = parseObject(lines[2]);
    EXPECT_EQ(header.value("event_id").toString(), id);
    EXPECT_EQ(item.value("type").toString(), "event");
    EXPECT_EQ(item.value("length").toInteger(), lines[2].size());

    EXPECT_EQ(event.value("event_id").toString(), id);
    const QString timestamp = event.value("timestamp").toString();
    EXPECT_TRUE(timestamp.endsWith('Z'));
    const QDateTime when = QDateTime::fromString(timestamp, Qt::ISODateWithMs);
    EXPECT_TRUE(when.isValid());
    EXPECT_LT(std::abs(when.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(event.value("release").toString(), "com.kestrova.quorvel@1.0.24+24");
    EXPECT_EQ(event.value("environment").toString(), "production");
    EXPECT_EQ(event.value("dist").toString(), "24");
    EXPECT_EQ(event.value("platform").toString(), "native");

    if (c.exception) {
      EXPECT_EQ(event.value("level").toString(), "error");
      const QJsonObject value =
          event.value("exception").toObject().value("values").toArray().first().toObject();
      EXPECT_EQ(value.value("type").toString(), "std::runtime_error");
      EXPECT_EQ(value.value("value").toString(), "boom");
    } else {
      EXPECT_EQ(event.value("level").toString(), "warning");
      EXPECT_EQ(event.value("message").toObject().value("formatted").toString(), "hello");
      EXPECT_FALSE(event.contains("exception"));
    }

    const QJsonObject tags = event.value("tags").toObject();
    EXPECT_EQ(tags.size(), c.tags.size());
    for (auto it = c.tags.cbegin(); it != c.tags.cend(); ++it)
      EXPECT_EQ(tags.value(it.key()).toString(), it.value());

    EXPECT_EQ(event.contains("user"), c.personalData);
    if (c.personalData) {
      EXPECT_EQ(event.value("user").toObject().value("ip_address").toString(), "{{auto}}");
    }
  }
}

TEST_F(CrashReporterTest, SendsNothingWhenOffOrNotSampled) {
  struct Case {
    const char* name;
    QString dsn;
    double sampleRate;
  };
  const Case cases[] = {
      {"no DSN", QString(), 1.0},
      {"unusable DSN", QStringLiteral("http://127.0.0.1/no-key"), 1.0},
      {"sample rate 0", localDsn(), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrashReporter reporter;
    CrashReportOptions options = optionsFor(c.dsn);
    options.sampleRate = c.sampleRate;
    reporter.start(options);
    EXPECT_TRUE(reporter.captureException(std::runtime_error("boom")).isEmpty());
    EXPECT_TRUE(reporter.captureMessage(QStringLiteral("hello")).isEmpty());
  }
  testing::processEventsFor(200);
  EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(CrashReporterTest, AFailedSendIsReportedAndLoggedWithoutTheDsn) {
  server_.respondWith(500, R"({"detail":"broken"})");
  testing::LogCapture log;

  CrashReporter reporter;
  CrashReportOptions options = optionsFor(localDsn());
  options.debug = true;
  reporter.start(options);
  QSignalSpy sent(&reporter, &CrashReporter::eventSent);
  QSignalSpy failed(&reporter, &CrashReporter::eventFailed);
  const QString id = reporter.captureException(std::make_exception_ptr(std::logic_error("bad state")));
  ASSERT_TRUE(testing::waitUntil([&] { return failed.count() == 1; }));

  EXPECT_EQ(sent.count(), 0);
  EXPECT_EQ(failed.first().value(0).toString(), id);
  EXPECT_EQ(failed.first().value(1).toString(), "HTTP status 500");
  EXPECT_NE(log.messages().find("[warning]"), std::string::npos) << log.messages();
  EXPECT_EQ(log.text().find(kKey), std::string::npos) << log.text();
}

}  // namespace
}  // namespace qv::crashreport
