#include "platform/locator/service_locator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {
namespace {

using ::testing::HasSubstr;

struct DiaryContract {
  static constexpr std::string_view kTypeName = "DiaryContract";
  virtual ~DiaryContract() = default;
};
struct Diary final : DiaryContract {};

struct Clerk {
  static constexpr std::string_view kTypeName = "Clerk";
  std::shared_ptr<DiaryContract> diary;
};

struct Loop {
  static constexpr std::string_view kTypeName = "Loop";
};

// Records its own destruction, to check the order in which singletons go.
struct Noted {
  Noted(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  Noted(const Noted&) = delete;
  ~Noted() { log_->push_back(name_); }
  std::vector<std::string>* log_;
  std::string name_;
};
struct First : Noted {
  static constexpr std::string_view kTypeName = "First";
  explicit First(std::vector<std::string>* log) : Noted(log, "First") {}
};
struct Second : Noted {
  static constexpr std::string_view kTypeName = "Second";
  explicit Second(std::vector<std::string>* log) : Noted(log, "Second") {}
};

TEST(ServiceLocatorTest, FactoriesBuildOnEveryLookupAndLazySingletonsOnceOnFirstLookup) {
  struct Case {
    RegistrationKind kind;
    int expectedBuilds;
    bool sameInstance;
  };
  for (const Case c :
       {Case{RegistrationKind::factory, 3, false}, Case{RegistrationKind::lazySingleton, 1, true}}) {
    ServiceLocator locator;
    int builds = 0;
    ServiceLocator::Factory<DiaryContract> factory = [&builds](ServiceLocator&) {
      ++builds;
      return std::make_shared<Diary>();
    };
    if (c.kind == RegistrationKind::factory) {
      locator.registerFactory<DiaryContract>(factory);
    } else {
      locator.registerLazySingleton<DiaryContract>(factory);
    }
    locator.registerFactory<Clerk>(
        [](ServiceLocator& l) { return std::make_shared<Clerk>(Clerk{l.get<DiaryContract>()}); });
    EXPECT_EQ(builds, 0) << "nothing is built at registration";

    auto a = locator.get<DiaryContract>();
    auto b = locator.get<Clerk>()->diary;
    auto c3 = locator.get<DiaryContract>();

    EXPECT_EQ(builds, c.expectedBuilds);
    EXPECT_EQ(a == b && b == c3, c.sameInstance);
  }
}

TEST(ServiceLocatorTest, MisuseAndFactoryErrorsFailClearlyWithTheTypeName) {
  ServiceLocator locator;
  int attempts = 0;
  locator.registerLazySingleton<DiaryContract>(
      [&attempts](ServiceLocator&) -> std::shared_ptr<DiaryContract> {
        if (++attempts == 1) throw std::runtime_error("disk not ready");
        return std::make_shared<Diary>();
      });
  locator.registerFactory<Loop>([](ServiceLocator& l) { return l.get<Loop>(); });

  EXPECT_THROW(
      {
        try {
          locator.registerFactory<DiaryContract>([](ServiceLocator&) { return std::make_shared<Diary>(); });
        } catch (const LocatorError& e) {
          EXPECT_STREQ(e.what(), "ServiceLocator: DiaryContract is already registered");
          throw;
        }
      },
      LocatorError);
  EXPECT_THROW(
      {
        try {
          locator.get<Clerk>();
        } catch (const LocatorError& e) {
          EXPECT_STREQ(e.what(), "ServiceLocator: Clerk is not registered");
          throw;
        }
      },
      LocatorError);
  EXPECT_THROW(
      {
        try {
          locator.get<Loop>();
        } catch (const LocatorError& e) {
          EXPECT_THAT(e.what(), HasSubstr("Loop depends on itself"));
          throw;
        }
      },
      LocatorError);
  // The factory's own error reaches the caller, and nothing half-built is kept.
  EXPECT_THROW(locator.get<DiaryContract>(), std::runtime_error);
  EXPECT_NE(locator.get<DiaryContract>(), nullptr);
  EXPECT_EQ(attempts, 2);
}

TEST(ServiceLocatorTest, ListsRegistrationsInOrderAndResetDropsSingletonsInReverseOrderOfCreation) {
  std::vector<std::string> destroyed;
  {
    ServiceLocator locator;
    locator.registerLazySingleton<First>(
        [&destroyed](ServiceLocator&) { return std::make_shared<First>(&destroyed); });
    locator.registerFactory<Clerk>([](ServiceLocator&) { return std::make_shared<Clerk>(); });
    locator.registerLazySingleton<Second>(
        [&destroyed](ServiceLocator&) { return std::make_shared<Second>(&destroyed); });

    EXPECT_EQ(locator.registrations(),
              (std::vector<Registration>{{"First", RegistrationKind::lazySingleton},
                                         {"Clerk", RegistrationKind::factory},
                                         {"Second", RegistrationKind::lazySingleton}}));
    locator.get<Second>();
    locator.get<First>();
    locator.reset();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(locator.registrations().empty());
    EXPECT_FALSE(locator.isRegistered<First>());
  }
  EXPECT_EQ(destroyed.size(), 2u);
}

}  // namespace
}  // namespace qv
