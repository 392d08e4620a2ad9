/*
 * Drives the setup pages of two games through their faces and participant choosers, with real
 * controllers over the fixture's store. A chooser and a face built on the same controller share
 * its state: what the chooser adds or removes shows up in the face a little later, so the tests
 * wait for a change before checking it. Starting a match also depends on the user controller,
 * which stays unloaded until a test sends it a load request.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "domain/value/random_source.h"
#include "participants/atc_setup_face.h"
#include "participants/cricket_setup_face.h"
#include "repositories/atc/atc_games_repository.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_games_use_cases.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/settings/get_or_create_user_use_case_impl.h"
#include "repositories/settings/user_repository_impl.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/controllable_cricket_games_repository.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

// Cricket and Around-the-clock setup pages over a real store, with a user controller that loads
// when told.
class SetupFaceTest : public testing::StoreFixture {
 protected:
  SetupFaceTest() { testing::ensureQtApplication(); }

  // Builds a new controller with its own event bus and notice channel on every call, so two
  // controllers in one test hold separate games. They still share the fixture's store holder and
  // its random source.
  std::shared_ptr<AtcGameController> atcController() {
    return std::make_shared<AtcGameController>(AtcGameServices{
        std::make_shared<const SaveAtcGameUseCase>(std::make_shared<AtcGamesRepositoryImpl>(holder)),
        std::make_shared<AppEventBus>(), std::make_shared<AtcGameUiChannel>(),
        std::make_shared<const PlayAtcBotDarts>(AtcDartThrower(random)),
        std::make_shared<GameConfigStoreImpl>()});
  }
  std::shared_ptr<CricketGameController> cricketController() {
    return std::make_shared<CricketGameController>(CricketGameServices{
        std::make_shared<AppEventBus>(), std::make_shared<CricketGameUiChannel>(),
        testing::cricketStoreSaveSteps(std::make_shared<CricketGamesRepositoryImpl>(holder), holder),
        std::make_shared<const ApplyCricketRound>(), std::make_shared<const AdvanceCricketTurn>(),
        std::make_shared<const PlayCricketBotRound>(CricketDartThrower(random)),
        std::make_shared<const UndoCricketRound>(), std::make_shared<const EditCricketTypedDarts>(),
        std::make_shared<GameConfigStoreImpl>()});
  }
  // Hands out a plain pointer, so the fixture keeps ownership of the user controller. The fixture
  // outlives the faces, which are locals of the test bodies.
  ParticipantsServices services() { return {.user = users.get()}; }
  static QStringList names(const GameSetupFace& face) {
    QStringList out;
    for (const QVariant& p : face.participants()) out << p.toMap().value("name").toString();
    return out;
  }

  // The fixed seed makes the bots' dart throwers draw the same sequence in every run.
  SeededRandom random{3};
  std::shared_ptr<UserController> users =
      std::make_shared<UserController>(std::make_shared<GetOrCreateUserUseCaseImpl>(
          std::make_shared<UserRepositoryImpl>(holder, std::make_shared<UserEntityMapper>())));
};

TEST_F(SetupFaceTest, EachGamesChooserMakesItsOwnBotAndTellsItsOwnLevelInformation) {
  const auto controller = atcController();
  AtcSetupFace face(controller, services());
  AtcParticipantChooser chooser(controller);
  // The second argument is the bot level: 14 appends "Bot Level 14" behind the two humans, while
  // the 0 passed in the start test adds no bot.
  chooser.addParticipants({Player({.name = "Anna"}), Player({.name = "Bob"})}, 14);
  ASSERT_TRUE(testing::waitUntil([&] { return names(face).size() == 3; }));
  EXPECT_EQ(names(face), (QStringList{"Anna", "Bob", "Bot Level 14"}));
  const std::vector<ChosenParticipant> chosen = chooser.participants();
  EXPECT_TRUE(chosen[2].isBot);
  EXPECT_EQ(chosen[2].level, 14);

  // Removal goes by uid. The remaining entries keep their order, so Bob moves to the front and the
  // bot stays last.
  chooser.removeParticipant(chosen[0].uid);
  ASSERT_TRUE(testing::waitUntil([&] { return names(face).size() == 2; }));
  EXPECT_EQ(names(face), (QStringList{"Bob", "Bot Level 14"}));

  const std::vector<BotLevelInfoRow> atc = chooser.botLevelInfo(14);
  ASSERT_EQ(atc.size(), 1u);
  EXPECT_EQ(atc[0].value, "57%");
  // Level information needs no running game, so these two choosers can do without a controller.
  EXPECT_TRUE(CricketParticipantChooser(nullptr).botLevelInfo(14).empty())
      << "Cricket tells nothing of a level";
  EXPECT_EQ(X01ParticipantChooser(nullptr).botLevelInfo(14).size(), 2u);
}

TEST_F(SetupFaceTest, TheTargetNumbersAreNeverAllSwitchedOff) {
  CricketSetupFace face(cricketController(), services());
  EXPECT_EQ(face.enabledTargetNumbers(), face.targetNumbers());
  EXPECT_TRUE(face.setTargetNumbers({"20", "25"}));
  ASSERT_TRUE(testing::waitUntil([&] { return face.enabledTargetNumbers() == QStringList({"20", "25"}); }));
  EXPECT_TRUE(face.setTargetNumbers({"25"}));
  ASSERT_TRUE(testing::waitUntil([&] { return face.enabledTargetNumbers() == QStringList{"25"}; }));
  // Lets notifications left over from the two accepted changes arrive before the spy is attached.
  // Otherwise a late one could be counted against the refused calls below.
  testing::processEventsFor(50);

  QSignalSpy changed(&face, &GameSetupFace::changed);
  // Both calls would leave no target enabled: the first list is empty, and 7 is not among the
  // targets. They return false, announce no change and leave 25 as the one enabled number.
  EXPECT_FALSE(face.setTargetNumbers({}));
  EXPECT_FALSE(face.setTargetNumbers({"7"})) << "a number that is no target enables nothing";
  testing::processEventsFor(50);
  EXPECT_EQ(changed.size(), 0);
  EXPECT_EQ(face.enabledTargetNumbers(), QStringList{"25"});
  EXPECT_EQ(face.targetNumbers().size(), 12);
}

TEST_F(SetupFaceTest, OneDartPerDoubleHoldsTheTargetModeAtDoubles) {
  AtcSetupFace face(atcController(), services());
  EXPECT_TRUE(face.oneDartPerDouble());
  // One dart per double is on from the start, so this request is ignored and the mode stays at
  // doubles.
  face.setTargetMode(int(AtcTargetMode::trebles));
  EXPECT_EQ(face.targetMode(), int(AtcTargetMode::doubles)) << "read-only while one dart per double is on";

  face.setOneDartPerDouble(false);
  // With the option off the mode may move to trebles. Turning the option on again then has to pull
  // it back to doubles, which the wait below looks for.
  face.setTargetMode(int(AtcTargetMode::trebles));
  face.setOneDartPerDouble(true);
  ASSERT_TRUE(testing::waitUntil([&] { return face.oneDartPerDouble() && face.targetMode() == 1; }));
  face.setOneDartPerDouble(false);
  // The text "0" is raised to 1, the lowest count allowed. Legs are set last and awaited, so the
  // request for sets has already been made when its result is checked.
  face.setSets("0");
  face.setLegs("7");
  ASSERT_TRUE(testing::waitUntil([&] { return face.legs() == 7 && !face.oneDartPerDouble(); }));
  EXPECT_EQ(face.targetMode(), int(AtcTargetMode::doubles)) << "turning it off keeps the mode";
  EXPECT_EQ(face.sets(), 1);
}

TEST_F(SetupFaceTest, AStartBeforeTheUserIsLoadedFollowsTheUser) {
  const auto controller = atcController();
  AtcSetupFace face(controller, services());
  QSignalSpy started(&face, &GameSetupFace::matchStarted);
  // The lineup is judged before the user: neither is ready here, and the missing human is what
  // gets reported.
  EXPECT_EQ(face.start().value("kind").toString(), "needHuman");
  AtcParticipantChooser(controller).addParticipants({Player({.name = "Anna"})}, 0);
  ASSERT_TRUE(testing::waitUntil([&] { return names(face).size() == 1; }));

  // With a human in the lineup, the start is remembered instead of refused. The game stays
  // notStarted until the user arrives.
  EXPECT_EQ(face.start().value("kind").toString(), "waitingForUser");
  EXPECT_TRUE(face.startPending());
  testing::processEventsFor(50);
  EXPECT_EQ(started.size(), 0);
  EXPECT_EQ(controller->state().game->status, GameStatus::notStarted);

  // Loading the user completes the remembered start without a second call to start(), and
  // matchStarted fires once.
  users->add(UserLoadRequested{});
  ASSERT_TRUE(testing::waitUntil([&] { return started.size() == 1; }));
  EXPECT_FALSE(face.startPending());
  EXPECT_EQ(controller->state().game->status, GameStatus::onGoing);

  const auto alone = atcController();
  // Empty services hold no user controller, so there is nothing to wait for and start() answers
  // noUser rather than waitingForUser.
  AtcSetupFace noUsers(alone, {});
  AtcParticipantChooser(alone).addParticipants({Player({.name = "Bob"})}, 0);
  ASSERT_TRUE(testing::waitUntil([&] { return names(noUsers).size() == 1; }));
  EXPECT_EQ(noUsers.start().value("kind").toString(), "noUser");
}

}  // namespace
}  // namespace qv
