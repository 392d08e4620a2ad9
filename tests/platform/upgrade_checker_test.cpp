#include "platform/upgrade/upgrade_checker.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>
#include <memory>

#include "platform/upgrade/app_version.h"
#include "tests/support/local_http_server.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

TEST(AppVersionTest, ComparesPartByPartAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    std::optional<int> order;
  };
  const Case cases[] = {
      {"1.0.25", "1.0.24", 1},
      {"1.0.24", "1.0.24", 0},
      {"1.0.9", "1.0.24", -1},
      {"1.10", "1.9", 1},
      {"2", "1.99.99", 1},
      {"1.0", "1.0.0", 0},
      {"1.0.0.1", "1.0", 1},
      {"01.2", "1.2", 0},
      {"1.0.24+24", "1.0.24", 0},
      {" 1.2 ", "1.2", 0},
      {"1.0.25-beta", "1.0.24", std::nullopt},
      {"", "1.0", std::nullopt},
      {"1..2", "1.2", std::nullopt},
      {"v1.2", "1.2", std::nullopt},
      {"1.2", "9999999999.0", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const auto order = compareVersions(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
    ASSERT_EQ(order.has_value(), c.order.has_value());
    if (order) {
      EXPECT_EQ((*order > 0) - (*order < 0), *c.order);
    }
  }
}

class UpgradeCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override { QSettings().remove(QStringLiteral("ignored_upgrade_version")); }

  // Runs one lookup with a fresh process checker and leaves it in checker_.
  void runLookup(const UpgradeOptions& options) {
    checker_.reset();  // the previous run's checker ends with its run
    checker_.reset(UpgradeChecker::instance(options));
    QSignalSpy finished(checker_.get(), &UpgradeChecker::finished);
    checker_->check();
    ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
  }

  UpgradeOptions optionsFor(const QString& path) {
    return UpgradeOptions{QUrl(server_.url(path)), QUrl(), QStringLiteral("1.0.24")};
  }

  static QByteArray answer(const char* version, const char* storeUrl = "https://store.example/app") {
    return QByteArray(R"({"resultCount":1,"results":[{"version":")") + version + R"(","trackViewUrl":")" +
           storeUrl + R"("}]})";
  }

  testing::LocalHttpServer server_;
  std::unique_ptr<UpgradeChecker> checker_;
};

TEST_F(UpgradeCheckerTest, PromptsOnlyForANewerVersionAndIsSilentOnAnyFailure) {
  struct Case {
    const char* name;
    int status;
    QByteArray body;
    QUrl configuredStore;
    bool available;
    const char* storeUrl;
  };
  const Case cases[] = {
      {"newer", 200, answer("1.0.25"), {}, true, "https://store.example/app"},
      {"newer by number, not by text", 200, answer("1.0.100"), {}, true, "https://store.example/app"},
      {"configured store address wins", 200, answer("1.1"), QUrl("https://shop.example/q"), true,
       "https://shop.example/q"},
      {"same", 200, answer("1.0.24"), {}, false, ""},
      {"older", 200, answer("1.0.9"), {}, false, ""},
      {"pre-release text", 200, answer("1.0.25-beta"), {}, false, ""},
      {"store address not on the web", 200, answer("1.0.25", "file:///etc/passwd"), {}, false, ""},
      {"no results", 200, R"({"resultCount":0,"results":[]})", {}, false, ""},
      {"not JSON", 200, "<html>busy</html>", {}, false, ""},
      {"server error", 500, answer("1.0.25"), {}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.respondWith(c.status, c.body);
    UpgradeOptions options = optionsFor(QStringLiteral("/lookup?bundleId=com.kestrova.quorvel"));
    options.storeUrl = c.configuredStore;
    runLookup(options);
    EXPECT_EQ(checker_->isAvailable(), c.available);
    EXPECT_EQ(checker_->storeUrl().toString(), QString::fromUtf8(c.storeUrl));
    EXPECT_EQ(server_.requests().last().target, "/lookup?bundleId=com.kestrova.quorvel");
  }
}

TEST_F(UpgradeCheckerTest, WithoutALookupAddressOrAServerNothingHappens) {
  const qsizetype before = server_.requests().size();
  runLookup(UpgradeOptions{QUrl(), QUrl(), QStringLiteral("1.0.24")});
  EXPECT_FALSE(checker_->isAvailable());
  EXPECT_EQ(server_.requests().size(), before);

  runLookup(UpgradeOptions{QUrl(QStringLiteral("http://127.0.0.1:%1/lookup").arg(testing::closedLocalPort())),
                           QUrl(), QStringLiteral("1.0.24")});
  EXPECT_FALSE(checker_->isAvailable());
}

TEST_F(UpgradeCheckerTest, OneCheckerPerProcessLooksUpOnce) {
  server_.respondWith(200, answer("1.0.25"));
  runLookup(optionsFor(QStringLiteral("/lookup")));
  EXPECT_EQ(UpgradeChecker::instance(UpgradeOptions{}), checker_.get());
  checker_->check();
  testing::processEventsFor(100);
  EXPECT_EQ(server_.requests().size(), 1);
}

TEST_F(UpgradeCheckerTest, UpdateOpensTheStoreLaterHidesAndIgnoreLastsAcrossRuns) {
  server_.respondWith(200, answer("1.0.25"));
  runLookup(optionsFor(QStringLiteral("/lookup")));
  QSignalSpy open(checker_.get(), &UpgradeChecker::openStoreRequested);
  checker_->update();
  EXPECT_FALSE(checker_->isAvailable());
  ASSERT_EQ(open.count(), 1);
  EXPECT_EQ(open.first().value(0).toUrl(), QUrl("https://store.example/app"));

  runLookup(optionsFor(QStringLiteral("/lookup")));
  checker_->later();
  EXPECT_FALSE(checker_->isAvailable());
  runLookup(optionsFor(QStringLiteral("/lookup")));
  EXPECT_TRUE(checker_->isAvailable());  // later is for this run only
  checker_->ignore();

  runLookup(optionsFor(QStringLiteral("/lookup")));
  EXPECT_FALSE(checker_->isAvailable());
  server_.respondWith(200, answer("1.0.26"));
  runLookup(optionsFor(QStringLiteral("/lookup")));
  EXPECT_TRUE(checker_->isAvailable());  // a still newer version prompts again
}

}  // namespace
}  // namespace qv
