#include "app/startup/start_up.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/store_opening.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_client.h"
#include "platform/controller/controller_observer.h"
#include "platform/controller/uncaught_error.h"
#include "platform/crashreport/crash_reporter.h"
#include "platform/locator/service_locator.h"
#include "platform/objectstore/store.h"
#include "session/database_holder.h"
#include "session/game_session_slot.h"
#include "store/schema/common_entities.h"
#include "store/schema/store_model.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

using Steps = std::vector<std::string>;

// Records what start-up asks of analytics; can fail its first call with a given error.
class RecordingAnalytics final : public analytics::AnalyticsClient {
 public:
  // The list belongs to the fixture and is shared with the other recorders. A null `error` lets
  // the set-up succeed.
  RecordingAnalytics(Steps& steps, std::exception_ptr error) : steps_(steps), error_(std::move(error)) {}
  bool hasApp() const override { return hasApp_; }
  void initializeApp(const analytics::AnalyticsOptions&) override {
    // Recorded before the throw, so that a failed call still appears in the list, and `hasApp_`
    // stays false after it.
    steps_.push_back("analytics app");
    if (error_) std::rethrow_exception(error_);
    hasApp_ = true;
  }
  void setCollectionEnabled(bool) override { steps_.push_back("analytics collection"); }
  void logAppOpen() override { steps_.push_back("app_open"); }

 private:
  Steps& steps_;
  std::exception_ptr error_;
  bool hasApp_ = false;
};

class RecordingSlot final : public GameSessionSlotContract {
 public:
  explicit RecordingSlot(Steps& steps) : steps_(steps) {}
  // The future is already finished, so waiting for it needs no event loop.
  QFuture<void> init() override {
    steps_.push_back("session slot");
    return QtFuture::makeReadyFuture();
  }
  QFuture<void> clear() override { return QtFuture::makeReadyFuture(); }
  const std::any& session() const override { return session_; }
  void setSession(std::any) override {}

 private:
  Steps& steps_;
  std::any session_;
};

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    // The handler captures the fixture and is installed globally, so it must be removed in
    // TearDown before the fixture goes.
    setUncaughtErrorHandler([this](std::exception_ptr error) { uncaught_.push_back(describeError(error)); });
  }
  void TearDown() override {
    setUncaughtErrorHandler({});
    setControllerObserver(nullptr);
    analytics::setAnalyticsClient(nullptr);
  }

  // The context keeps plain pointers and lambdas that capture the fixture: `locator_` must be
  // filled before the call, and `client` must outlive the start-up. A null `storeError` opens a
  // real store.
  StartUpContext context(analytics::AnalyticsClient& client, std::optional<QString> documents,
                         std::exception_ptr storeError = nullptr) {
    StartUpContext c;
    c.locator = locator_.get();
    c.registerServices = [this](ServiceLocator& locator) {
      steps_.push_back("locator");
      locator.registerLazySingleton<DatabaseHolderContract>(
          [](ServiceLocator&) { return std::make_shared<DatabaseHolder>(); });
      locator.registerLazySingleton<GameSessionSlotContract>(
          [this](ServiceLocator&) { return std::make_shared<RecordingSlot>(steps_); });
    };
    c.makeControllerObserver = [this](ServiceLocator& locator) {
      // An empty locator here means the services were not registered yet; the different step name
      // then makes the comparison fail with the reason in it.
      steps_.push_back(locator.registrations().empty() ? "observer before locator" : "observer");
      return std::make_shared<ControllerObserver>();
    };
    c.crashReporter = &reporter_;
    c.analyticsClient = &client;
    c.documentsDirectory = [this, documents] {
      steps_.push_back("documents");
      return documents;
    };
    c.openStore = [this, storeError](const QString& directory) -> std::shared_ptr<objectstore::Store> {
      // Only the last folder name is recorded, because the temporary path above it differs from
      // run to run. The step comes before the throw, so a failed opening is listed too.
      steps_.push_back("store in " + QDir(directory).dirName().toStdString());
      if (storeError) std::rethrow_exception(storeError);
      objectstore::StoreOptions options;
      options.directory = directory.toStdString();
      return objectstore::Store::open(buildStoreModel(), options);
    };
    c.readVersion = [this] {
      steps_.push_back("version");
      return QStringLiteral("1.0.24");
    };
    c.runRoot = [this](const QString& version) { steps_.push_back("root " + version.toStdString()); };
    return c;
  }

  std::unique_ptr<ServiceLocator> locator_;
  crashreport::CrashReporter reporter_;
  Steps steps_;
  std::vector<std::string> uncaught_;
};

TEST_F(StartUpTest, RunsEveryStepInOrderAndStopsAtTheFirstFailure) {
  const QString documents = QString::fromStdString(testing::makeTempDir("documents").string());
  struct Case {
    const char* name;
    std::exception_ptr analyticsError;
    std::optional<QString> documents;
    std::exception_ptr storeError;
    Steps steps;
    std::string error;  // empty: start-up completes
  };
  // The list of a run without errors. The failing cases stop short of it, while the tolerated
  // analytics errors drop just "analytics collection" and "app_open" from its middle.
  const Steps full = {"locator",  "observer",   "analytics app",   "analytics collection",
                      "app_open", "documents",  "store in obx_db", "session slot",
                      "version",  "root 1.0.24"};
  const Case cases[] = {
      {"all well", nullptr, documents, nullptr, full, ""},
      {"analytics already set up by the host",
       std::make_exception_ptr(analytics::AnalyticsError("duplicate-app", "exists")),
       documents,
       nullptr,
       {"locator", "observer", "analytics app", "documents", "store in obx_db", "session slot", "version",
        "root 1.0.24"},
       ""},
      {"any other failure of analytics is only a warning",
       std::make_exception_ptr(std::runtime_error("offline")),
       documents,
       nullptr,
       {"locator", "observer", "analytics app", "documents", "store in obx_db", "session slot", "version",
        "root 1.0.24"},
       ""},
      {"an analytics error of its own kind ends start-up",
       std::make_exception_ptr(analytics::AnalyticsError("internal-error", "boom")),
       documents,
       nullptr,
       {"locator", "observer", "analytics app"},
       "[internal-error] boom"},
      {"no documents directory",
       nullptr,
       std::nullopt,
       nullptr,
       {"locator", "observer", "analytics app", "analytics collection", "app_open", "documents"},
       "Unable to get application documents directory"},
      {"the store cannot be opened",
       nullptr,
       documents,
       std::make_exception_ptr(std::runtime_error("disk full")),
       {"locator", "observer", "analytics app", "analytics collection", "app_open", "documents",
        "store in obx_db"},
       "disk full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets an empty locator, since services and the store held from the case before
    // would otherwise carry over.
    locator_ = std::make_unique<ServiceLocator>();
    steps_.clear();
    uncaught_.clear();
    RecordingAnalytics client(steps_, c.analyticsError);

    const std::optional<StartUpFailure> failure = startApp(context(client, c.documents, c.storeError));

    // Compares the whole list, so a step that ran after the failure is caught as well as a missing
    // one.
    EXPECT_EQ(steps_, c.steps);
    if (c.error.empty()) {
      EXPECT_FALSE(failure.has_value());
      EXPECT_TRUE(uncaught_.empty());
      EXPECT_NE(controllerObserver(), nullptr);
      EXPECT_NO_THROW(locator_->get<DatabaseHolderContract>()->store());
    } else {
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->text.toStdString(), c.error);
      EXPECT_EQ(describeError(failure->error), c.error);
      // Exactly one entry: the failure is returned to the caller and also reported to the handler,
      // once.
      EXPECT_EQ(uncaught_, std::vector<std::string>{c.error});
    }
  }
}

TEST(StoreOpeningTest, AStoreThatCannotBeOpenedNamesItsFolderAndTheCause) {
  const auto dir = testing::makeTempDir("foreign");
  {
    std::ofstream out(dir / "data.mdb", std::ios::binary);
    // 20000 bytes of one letter are long enough to be read as a file, but hold no valid store
    // header.
    out << std::string(20000, 'x');
  }
  try {
    openAppStore(QString::fromStdString(dir.string()));
    FAIL() << "a foreign file opened as a store";
  } catch (const std::runtime_error& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find(dir.string()), std::string::npos) << text;
    EXPECT_NE(text.find("not a store"), std::string::npos) << text;
    // The folder can be set aside to start without it, but there is nothing to recover.
    EXPECT_NE(dynamic_cast<const UnopenableStoreError*>(&e), nullptr) << text;
    EXPECT_EQ(dynamic_cast<const DamagedStoreError*>(&e), nullptr) << text;
  }
  EXPECT_EQ(std::filesystem::file_size(dir / "data.mdb"), 20000u) << "the file is left as it was";
}

TEST_F(StartUpTest, AFailurePrintsItsReasonOnStandardError) {
  const QString documents = QString::fromStdString(testing::makeTempDir("documents").string());
  struct Case {
    const char* name;
    std::optional<QString> documents;
    std::exception_ptr storeError;
    std::string printed;
  };
  const Case cases[] = {
      {"all well", documents, nullptr, ""},
      {"no documents directory", std::nullopt, nullptr,
       "Start-up failed: Unable to get application documents directory\n"},
      {"the store cannot be opened", documents, std::make_exception_ptr(std::runtime_error("disk full")),
       "Start-up failed: disk full\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    locator_ = std::make_unique<ServiceLocator>();
    // The steps of earlier cases pile up in `steps_` here, which does no harm as this test
    // compares just the printed text.
    RecordingAnalytics client(steps_, nullptr);
    ::testing::internal::CaptureStderr();
    startApp(context(client, c.documents, c.storeError));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.printed);
    if (c.printed.empty()) {
      EXPECT_THROW(locator_->get<DatabaseHolderContract>()->syncClient(), FieldNotInitializedError)
          << "this store has no synchronisation";
    }
  }
}

TEST_F(StartUpTest, AStoreEmptiedAfterARunIsNoticedOnce) {
  const auto documents = testing::makeTempDir("documents");
  // The preferences lie outside the documents directory, so they survive the removal of the store
  // and can tell a lost store from a first start.
  const QString preferences = QString::fromStdString((testing::makeTempDir("prefs") / "prefs.ini").string());
  int notices = 0;
  // One run of the app: start, optionally save an object, shut down.
  const auto run = [&](bool saveObject) {
    locator_ = std::make_unique<ServiceLocator>();
    RecordingAnalytics client(steps_, nullptr);
    StartUpContext c = context(client, QString::fromStdString(documents.string()));
    // Opens the same file anew on each call, so what one run recorded is read by the next.
    c.openPreferences = [&] { return std::make_unique<QSettings>(preferences, QSettings::IniFormat); };
    c.storeMissing = [&] { ++notices; };
    // A fatal check inside a lambda leaves the lambda alone; the test itself goes on with the next
    // run.
    ASSERT_FALSE(startApp(c).has_value());
    if (saveObject) {
      UserModel user({.uid = "u", .name = "default_user"});
      auto store = locator_->get<DatabaseHolderContract>()->store();
      store->runInTransaction(objectstore::TxMode::write, [&] { store->box<UserModel>().put(user); });
    }
    // Needs the locator, so it comes before the reset. It leaves in the preferences what the next
    // start compares with the store it finds.
    recordStoreInUse(*locator_, c.openPreferences);
    locator_.reset();  // closes the store, so that its file can go
  };
  const auto dataFile = documents / kStoreDirectoryName / "data.mdb";

  run(false);
  EXPECT_EQ(notices, 0) << "a new user's first start";
  run(true);
  EXPECT_EQ(notices, 0);
  // Takes away the data file of a store that held a user; the next start creates a new one and
  // gives the first notice.
  ASSERT_TRUE(std::filesystem::remove(dataFile));
  run(false);
  EXPECT_EQ(notices, 1) << "the store went missing";
  run(false);
  EXPECT_EQ(notices, 1) << "said once";

  // Saves a user again, so that there is once more something to lose.
  run(true);
  // The file still exists but has no bytes, which must count as a loss just like a missing file:
  // the second notice.
  std::filesystem::resize_file(dataFile, 0);
  run(false);
  EXPECT_EQ(notices, 2) << "the store was emptied";
}

}  // namespace
}  // namespace qv
