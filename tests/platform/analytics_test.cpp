/*
 * Checks how analytics events travel from the free logging functions through the installed client
 * to an HTTP endpoint, or to the log when no endpoint is set. A local server records the requests
 * and a log capture records the lines, so a test can show both what was sent and what was not. The
 * order of calls matters: a client must be installed with setAnalyticsClient and its app
 * initialized before an event counts. Start-up failures are simulated by a client that throws a
 * chosen error.
 */
#include "platform/analytics/analytics.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUrlQuery>
#include <memory>
#include <sstream>

#include "platform/analytics/analytics_events.h"
#include "platform/logging/app_logger.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/qt_test_app.h"

namespace qv::analytics {
namespace {

// Mixes text and numbers on purpose: the posted body must keep 501 a number, while the log prints
// it as points=501.
const AnalyticsParameters kStartedX01 = {{kGameTypeParameter, QStringLiteral("x01")},
                                         {kPointsParameter, 501},
                                         {kLegsParameter, 5},
                                         {kSetsParameter, 1}};

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }
  // The installed client is global state, so it is cleared to keep one test's client from reaching
  // the next.
  void TearDown() override { setAnalyticsClient(nullptr); }

  testing::LogCapture log_;
  testing::LocalHttpServer server_;
};

TEST_F(AnalyticsTest, WithAnEndpointEventsArePostedWithTypedParametersAndTheUserProperty) {
  AnalyticsClient client;
  setAnalyticsClient(&client);
  AnalyticsOptions options;
  options.apiKey = QStringLiteral("key-123");
  options.endpoint = QUrl(server_.url(QStringLiteral("/collect")));
  QSignalSpy sent(&client, &AnalyticsClient::eventSent);

  // Start-up logs app_open by itself, which is why three events are awaited although the test logs
  // just two.
  initAnalytics(client, options);
  // Set after app_open and before started_game, so the first body carries no user_properties while
  // the body of started_game does.
  client.setUserProperty(kActiveGameTypeProperty, QStringLiteral("x01"));
  logAnalyticsEvent(kStartedGame, kStartedX01);
  client.logScreenView(QStringLiteral("Participants"));
  ASSERT_TRUE(testing::waitUntil([&] { return sent.count() == 3; }));

  // Requests may arrive out of order on separate connections: index them by event name.
  QMap<QString, QJsonObject> bodies;
  for (const auto& request : server_.requests()) {
    EXPECT_EQ(request.method, "POST");
    const QUrl url(QString::fromUtf8(request.target));
    EXPECT_EQ(url.path(), "/collect");
    // The API key travels as the api_secret query item of the URL, not in the JSON body read
    // below.
    EXPECT_EQ(QUrlQuery(url).queryItemValue("api_secret"), "key-123");
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    // The client id is checked by its length of 32 characters alone, as its value is not fixed by
    // the test.
    EXPECT_EQ(body.value("client_id").toString().size(), 32);
    bodies.insert(body.value("events").toArray().first().toObject().value("name").toString(), body);
  }
  // QMap returns its keys sorted, so this list is alphabetical whatever order the requests arrived
  // in. A repeated event name would overwrite the earlier body.
  ASSERT_EQ(bodies.keys(), (QStringList{"app_open", "screen_view", "started_game"}));
  EXPECT_TRUE(
      bodies["app_open"].value("events").toArray().first().toObject().value("params").toObject().isEmpty());
  EXPECT_FALSE(bodies["app_open"].contains("user_properties"));

  const QJsonObject started = bodies["started_game"];
  const QJsonObject params = started.value("events").toArray().first().toObject().value("params").toObject();
  EXPECT_EQ(params.value("game_type").toString(), "x01");
  // JSON numbers report isDouble() even for whole values, so this fails if 501 were sent as the
  // string "501".
  EXPECT_TRUE(params.value("points").isDouble());
  EXPECT_EQ(params.value("points").toInteger(), 501);
  EXPECT_EQ(params.value("legs").toInteger(), 5);
  EXPECT_EQ(params.value("sets").toInteger(), 1);
  EXPECT_EQ(started.value("user_properties")
                .toObject()
                .value("active_game_type")
                .toObject()
                .value("value")
                .toString(),
            "x01");
  EXPECT_EQ(bodies["screen_view"]
                .value("events")
                .toArray()
                .first()
                .toObject()
                .value("params")
                .toObject()
                .value("screen_name")
                .toString(),
            "Participants");
  // The request needs the key, but the log must not contain it. The captured text is printed on
  // failure to show where it turned up.
  EXPECT_EQ(log_.text().find("key-123"), std::string::npos) << log_.text();
}

TEST_F(AnalyticsTest, WithoutAnEndpointEventsAreOnlyLoggedAtInfo) {
  AnalyticsClient client;
  setAnalyticsClient(&client);
  initAnalytics(client, AnalyticsOptions{});
  logAnalyticsEvent(kStartedGame, kStartedX01);
  client.setUserProperty(kActiveGameTypeProperty, QStringLiteral("cricket"));
  // Waits a moment so that a request sent by mistake would have time to reach the server before it
  // is found empty.
  testing::processEventsFor(100);

  // Parameters appear as name=value in the order they were given, and app_open, which has none,
  // ends after its name.
  EXPECT_EQ(log_.messages(),
            "[info] Analytics event app_open\n"
            "[info] Analytics event started_game game_type=x01 points=501 legs=5 sets=1\n"
            "[info] Analytics user property active_game_type=cricket\n");
  EXPECT_TRUE(server_.requests().isEmpty());
}

// Walks through three states in turn: no client installed, a client whose app is not initialized,
// and an initialized client with collection switched off. Availability turns true at
// initialization and is not what collection controls, so the last event is dropped although
// analytics is available.
TEST_F(AnalyticsTest, NothingIsSentWhileAnalyticsIsUnavailableOrCollectionIsOff) {
  AnalyticsOptions options;
  options.endpoint = QUrl(server_.url(QStringLiteral("/collect")));

  logAnalyticsEvent(kScoreLogViewed, {{kGameTypeParameter, QStringLiteral("x01")}});  // no client installed
  EXPECT_FALSE(isAnalyticsAvailable());

  AnalyticsClient client;
  setAnalyticsClient(&client);
  logAnalyticsEvent(kScoreLogViewed, {{kGameTypeParameter, QStringLiteral("x01")}});  // no app yet
  EXPECT_FALSE(isAnalyticsAvailable());

  // Calls initializeApp directly instead of initAnalytics, since the latter would log app_open and
  // spoil the check for an empty log.
  client.initializeApp(options);
  EXPECT_TRUE(isAnalyticsAvailable());
  client.setCollectionEnabled(false);
  logAnalyticsEvent(kScoreLogViewed, {{kGameTypeParameter, QStringLiteral("x01")}});
  testing::processEventsFor(200);
  EXPECT_TRUE(server_.requests().isEmpty());
  // Dropped events leave no log line either, unlike events of an initialized client without an
  // endpoint.
  EXPECT_EQ(log_.messages(), "");
}

// Fails initializeApp with the given error, and records what else start-up asked of it.
class FailingClient : public AnalyticsClient {
 public:
  // Holding an exception_ptr lets one class throw errors of different types: rethrowing keeps the
  // original type, which start-up uses to tell client errors from others.
  explicit FailingClient(std::exception_ptr error) : error_(std::move(error)) {}
  void initializeApp(const AnalyticsOptions&) override { std::rethrow_exception(error_); }
  void logAppOpen() override { ++appOpens; }
  int appOpens = 0;

 private:
  std::exception_ptr error_;
};

TEST_F(AnalyticsTest, StartUpIgnoresADuplicateAppStopsOnOtherClientErrorsAndWarnsOnTheRest) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    bool propagates;
    bool warns;
  };
  // A client error with the code duplicate-app is swallowed silently, a client error with another
  // code reaches the caller, and an error of another type becomes a warning with its text.
  const Case cases[] = {
      {"duplicate app", std::make_exception_ptr(AnalyticsError("duplicate-app", "exists")), false, false},
      {"other client error", std::make_exception_ptr(AnalyticsError("internal-error", "boom")), true, false},
      {"any other error", std::make_exception_ptr(std::runtime_error("no network")), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    FailingClient client(c.error);
    if (c.propagates) {
      EXPECT_THROW(initAnalytics(client, AnalyticsOptions{}), AnalyticsError);
    } else {
      EXPECT_NO_THROW(initAnalytics(client, AnalyticsOptions{}));
    }
    // Since initializeApp threw, app_open must not be logged in any of the three cases, even where
    // the error itself is swallowed.
    EXPECT_EQ(client.appOpens, 0);
    EXPECT_EQ(log_.messages(),
              c.warns ? "[warning] Analytics initialization skipped or failed: no network\n" : "");
  }

  // The real client reports a second default app with another key as a duplicate.
  AnalyticsClient client;
  // Initializing twice with equal options is accepted; it takes a different key, "b" after "a", to
  // raise the duplicate error.
  AnalyticsOptions first;
  first.apiKey = QStringLiteral("a");
  client.initializeApp(first);
  EXPECT_NO_THROW(client.initializeApp(first));
  AnalyticsOptions other = first;
  other.apiKey = QStringLiteral("b");
  try {
    client.initializeApp(other);
    // Reached when nothing was thrown. Without it the test would pass silently, because the check
    // of the code sits in the catch block.
    ADD_FAILURE() << "no duplicate-app error";
  } catch (const AnalyticsError& error) {
    EXPECT_EQ(error.code(), "duplicate-app");
  }
}

TEST_F(AnalyticsTest, ADestroyedClientUninstallsItself) {
  {
    // The inner block ends the client's life while it is still installed.
    AnalyticsClient client;
    setAnalyticsClient(&client);
    client.initializeApp(AnalyticsOptions{});
    EXPECT_TRUE(isAnalyticsAvailable());
  }
  EXPECT_EQ(analyticsClient(), nullptr);
  // Logging after the client is gone must do nothing, which depends on the global pointer having
  // been reset to null.
  logAnalyticsEvent(kExitGame, {{kGameTypeParameter, QStringLiteral("x01")}});
}

}  // namespace
}  // namespace qv::analytics
