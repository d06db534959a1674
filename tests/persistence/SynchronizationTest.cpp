// The synchronisation's decisions and its failure handling, on the scripted service.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "SyncFixture.h"
#include "car/dashboard/FlatOdometer.h"
#include "persistence/SaveBackups.h"
#include "scoring/ConvertDistanceToRecord.h"
#include "platform/base/Log.h"

namespace tv {
namespace {

using test::SyncFixture;

// Differs from LocalProgress in the record (9000 against 150), so a test can tell which side won.
// bonusstatus keeps its default, and the garage size comes from the caller, which lets tests send
// arrays shorter or longer than kCars.
GameSaveStruct CloudRecord(std::vector<int32_t> cars) {
  GameSaveStruct r;
  r.lanefarer_record = 9000;
  r.nitro = 1;
  r.freeride = 1;
  r.slowmotion = 1;
  r.cars = std::move(cars);
  r.selectedcar = 1;
  r.testtrack1 = 3;
  r.testtrack2 = 4;
  return r;
}

class Synchronization : public SyncFixture {
 protected:
  // Call this before the manager wakes, since waking starts a sync by itself. Car 1 gets no key
  // and so reads as 0, which makes the four-car garage {1, 0, 1, 1} in an upload. The 100 seconds
  // are what the tests weigh against the cloud copy's played time to pick a direction.
  void LocalProgress() {
    prefs().SetInt("lanefarer_record", 150);
    prefs().SetInt("currentcar0status", 1);
    prefs().SetInt("currentcar2status", 1);
    prefs().SetInt("currentcar3status", 1);
    prefs().SetInt("TotalTimePlayed", 100);
  }
};

// The table fixes the attempt limits: two sign-ins, six opens, six commits. Running out of
// sign-ins still raises a notification, while running out of opens or commits raises none.
TEST_F(Synchronization, FaultsOfEachStepAreRetriedAsFarAsAllowed) {
  struct Case {
    const char* what;
    std::function<void(FakeSavedGames&)> script;
    // Total attempts, failed ones included: five scripted open failures and the success after them
    // make 6.
    int signIns, opens, commits;
    int results;         // notifications raised
    // Follows the sign-in alone, so it stays 1 even when every open or commit fails.
    int connected;       // "IsConnectedCloud" afterwards
  } cases[] = {
      {"all well", [](FakeSavedGames&) {}, 1, 1, 1, 1, 1},
      {"sign-in fails once", [](FakeSavedGames& f) { f.failSignIns = 1; }, 2, 1, 1, 1, 1},
      {"sign-in fails twice", [](FakeSavedGames& f) { f.failSignIns = 2; }, 2, 0, 0, 1, 0},
      {"open fails 5 times", [](FakeSavedGames& f) { f.failOpens = 5; }, 1, 6, 1, 1, 1},
      {"open fails 6 times", [](FakeSavedGames& f) { f.failOpens = 6; }, 1, 6, 0, 0, 1},
      {"commit fails 5 times", [](FakeSavedGames& f) { f.failCommits = 5; }, 1, 1, 6, 1, 1},
      {"commit fails 6 times", [](FakeSavedGames& f) { f.failCommits = 6; }, 1, 1, 6, 0, 1},
  };
  for (const Case& c : cases) {
    // Each case needs fresh statics and a fresh engine, because the fake's counters add up and a
    // manager outlives its first sync. The following lines repeat the fixture constructor's
    // set-up; cloud has to be taken again because it still points at the previous case's service.
    StaticsRegistry::ResetAll();
    engine_ = std::make_unique<Engine>(SettingsStore::InMemory(), 1);
    engine().SetService<TimerClock>(&clock);
    cloud = &static_cast<FakeSavedGames&>(InstallSavedGames(engine(), std::make_unique<FakeSavedGames>()));
    Progress::GarageCars() = kCars;
    results = 0;
    LocalProgress();
    // The faults must be scripted before MakeManager, which sets off the first sync without a call
    // to StartSyncronize.
    c.script(*cloud);
    MakeManager();
    Settle();
    EXPECT_EQ(cloud->signIns, c.signIns) << c.what;
    EXPECT_EQ(cloud->opens, c.opens) << c.what;
    EXPECT_EQ(cloud->commits, c.commits) << c.what;
    EXPECT_EQ(results, c.results) << c.what;
    EXPECT_EQ(prefs().GetInt("IsConnectedCloud"), c.connected) << c.what;
    // The cloud starts empty in each case, so there is nothing to download.
    EXPECT_EQ(cloud->reads, 0) << c.what;
    // Whatever got through holds the local progress with its played time.
    if (cloud->games.count("progress")) {
      const GameSaveStruct up = Serialization().deserialization(cloud->games["progress"].data);
      EXPECT_EQ(up.lanefarer_record, 150) << c.what;
      EXPECT_EQ(up.cars, (std::vector<int32_t>{1, 0, 1, 1})) << c.what;
      EXPECT_EQ(cloud->games["progress"].playedTime, std::chrono::seconds(100)) << c.what;
      EXPECT_EQ(cloud->lastUpdate.description.rfind("Saved Game at ", 0), 0u) << c.what;
    }
  }
}

// Both scripted failures are spent in the first sync, the first attempt and its one retry, which
// leaves the count at 2 and the flag at 0.
TEST_F(Synchronization, AfterTwoFailedSignInsAnUnreachableCloudIsLeftAlone) {
  cloud->failSignIns = 2;
  auto& sync = MakeManager();
  Settle();
  ASSERT_EQ(prefs().GetInt("IsConnectedCloud"), 0);
  cloud->reachable = false;
  sync.StartSyncronize();
  Settle();
  EXPECT_EQ(cloud->signIns, 2);
  // Once a sign-in has worked, an unreachable cloud is still tried.
  prefs().SetInt("IsConnectedCloud", 1);
  // The service is still unreachable here. The flag is the one thing that changed, so it alone
  // accounts for the third sign-in.
  sync.StartSyncronize();
  Settle();
  EXPECT_EQ(cloud->signIns, 3);
}

// A tie at 100 seconds goes to the local side: a download needs strictly more played time in the
// cloud. The choice is made without reading the cloud copy's data, hence no reads.
TEST_F(Synchronization, EqualPlayedTimeUploads) {
  LocalProgress();
  CloudHas(CloudRecord({1, 1, 1, 1}), 100);
  MakeManager();
  Settle();
  EXPECT_EQ(cloud->reads, 0);
  EXPECT_EQ(cloud->commits, 1);
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 150);
}

TEST_F(Synchronization, MorePlayedTimeInTheCloudDownloadsAndAppliesIt) {
  LocalProgress();
  // The counter starts from the stored 100 seconds. The download has to set it as well as the
  // setting, or its next store would write the old total over the 900.
  MakeCounter();
  const std::string backups = ::testing::TempDir() + "sync-backups-" + std::to_string(::getpid());
  std::filesystem::remove_all(backups);
  // A cloud copy of a smaller garage: the fourth car's status stays local.
  CloudHas(CloudRecord({0, 1, 1}), 900);
  auto& sync = MakeManager();
  // Set after the manager wakes but before Settle runs the frames in which the download replaces
  // the progress.
  sync.backupStore = backups + "/settings.db";
  // Cleared first, so that finding it true afterwards shows the download set it.
  FlatOdometer::needUpdatePoints = false;
  Settle();
  EXPECT_EQ(cloud->reads, 1);
  EXPECT_EQ(cloud->commits, 0);
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 9000);
  EXPECT_EQ(prefs().GetInt("nitro"), 1);
  EXPECT_EQ(prefs().GetInt("freeride"), 1);
  EXPECT_EQ(prefs().GetInt("slowmotion"), 1);
  // A 0 from the cloud overwrites the local 1; statuses are replaced, not merged.
  EXPECT_EQ(prefs().GetInt("currentcar0status"), 0);
  EXPECT_EQ(prefs().GetInt("currentcar1status"), 1);
  EXPECT_EQ(prefs().GetInt("currentcar2status"), 1);
  EXPECT_EQ(prefs().GetInt("currentcar3status"), 1);
  EXPECT_EQ(prefs().GetInt("selectedcar"), 1);
  EXPECT_EQ(prefs().GetInt("testtrack1"), 3);
  EXPECT_EQ(prefs().GetInt("testtrack2"), 4);
  EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 900);
  EXPECT_EQ(MyRealTimePlayed::obj->myRealtime.load(), 900);
  EXPECT_TRUE(FlatOdometer::needUpdatePoints);
  // Unlike an upload or unusable data, an applied download raises no notification.
  EXPECT_EQ(results, 0);
  // The local progress it replaced was kept first.
  const auto kept = ListSaveBackups(backups + "/settings.db", "download");
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0], std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The backup holds the same byte form as the cloud record, so the same decoder reads it.
  const DecodedGameSave local = DecodeGameSave(bytes);
  ASSERT_TRUE(local.record) << local.error;
  EXPECT_EQ(local.record->lanefarer_record, 150);
  EXPECT_EQ(local.record->cars, (std::vector<int32_t>{1, 0, 1, 1}));
  std::filesystem::remove_all(backups);
}

// Statuses for cars the garage does not have would only fill the store.
TEST_F(Synchronization, ALongerCarsArrayWritesOnlyTheGaragesCars) {
  LocalProgress();
  CloudHas(CloudRecord({1, 1, 0, 0, 1, 1}), 900);
  MakeManager();
  Settle();
  // Cars 2 and 3 were 1 locally, so the zeros show that the part of the array that fits was
  // applied.
  EXPECT_EQ(prefs().GetInt("currentcar2status"), 0);
  EXPECT_EQ(prefs().GetInt("currentcar3status"), 0);
  EXPECT_FALSE(prefs().HasKey("currentcar4status"));
  EXPECT_FALSE(prefs().HasKey("currentcar5status"));
}

TEST_F(Synchronization, ARecordWithFarMoreCarsThanAnyGarageIsRefused) {
  LocalProgress();
  // Well-formed data that decodes; it is the count that gets it refused. A modest excess, such as
  // six cars for a garage of four, is cut to size instead.
  CloudHas(CloudRecord(std::vector<int32_t>(1000000, 1)), 900);
  const uint64_t mark = Log::Mark();
  MakeManager();
  Settle();
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 150) << "nothing of it is applied";
  // Car 1 has no local key and is 1 in the cloud record, so a 0 shows that no status was written.
  EXPECT_EQ(prefs().GetInt("currentcar1status"), 0);
  EXPECT_TRUE(Log::ContainsSince(mark, "1000000 car statuses, far more than a garage has"));
  EXPECT_LT(prefs().Keys().size(), 100u);
}

TEST_F(Synchronization, UnusableCloudDataChangesNothing) {
  const std::vector<uint8_t> cases[] = {{}, {0x00, 0x01, 0x02, 0x7f, 0x13}};
  for (const auto& bytes : cases) {
    LocalProgress();
    cloud->Store("progress", bytes, std::chrono::seconds(900));
    const uint64_t reads = static_cast<uint64_t>(cloud->reads);
    const int before = results;
    // The first pass creates the manager, whose waking starts the sync. The second finds the same
    // manager still there and has to start one explicitly, which is what the check on reads
    // decides.
    auto& sync = SynchronizationManager::obj ? *SynchronizationManager::obj : MakeManager();
    if (reads > 0) sync.StartSyncronize();
    Settle();
    EXPECT_EQ(static_cast<uint64_t>(cloud->reads), reads + 1);
    EXPECT_EQ(results, before + 1);
    EXPECT_TRUE(Serialization::dataIsNull);
    EXPECT_EQ(prefs().GetInt("lanefarer_record"), 150);
    EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 100);
    EXPECT_EQ(prefs().GetInt("currentcar2status"), 1);
    // The failed download does not turn into an upload over the cloud copy either.
    EXPECT_EQ(cloud->commits, 0);
  }
}

TEST_F(Synchronization, ALaterSceneCopyHandsOverAndStartsNoSecondAutomaticSync) {
  auto& first = MakeManager("Sync");
  Settle();
  ASSERT_EQ(cloud->signIns, 1);
  // Created inactive, so it wakes at SetActive, when the first manager already holds obj. Its
  // object is gone after Settle, so the reference must not be used beyond that point.
  auto& later = scene().CreateObject("Sync2", nullptr, false).AddComponent<SynchronizationManager>();
  later.gameObject().SetActive(true);
  Settle();
  EXPECT_EQ(SynchronizationManager::obj.get(), &first);
  EXPECT_EQ(scene().Find("Sync2"), nullptr);
  EXPECT_EQ(cloud->signIns, 1);
  EXPECT_TRUE(first.gameObject().survivesLoad());
}

// Played time: the wall-clock counter on a clock the test moves by hand.
class PlayedTime : public SyncFixture {};

// The count moves in ticks of 5 seconds: those at 5 and 10 fall within the 12, the remaining 2
// seconds are not counted, and 40 + 10 gives 50.
TEST_F(PlayedTime, TwelveSecondsAddTen) {
  prefs().SetInt("TotalTimePlayed", 40);
  MakeCounter();
  clock.Advance(std::chrono::seconds(12));
  EXPECT_EQ(MyRealTimePlayed::obj->myRealtime.load(), 50);
  EXPECT_EQ(MyRealTimePlayed::obj->GetTimePlayedAndUpdatePPrefs(), 50);
  EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 50);
}

// Setting the count does not restart the tick under way: 3 seconds before and 2 after complete it,
// and the full 5 are added to 700.
TEST_F(PlayedTime, ASetCountIsStoredAtOnceAndCountsOn) {
  MakeCounter();
  MyRealTimePlayed& played = *MyRealTimePlayed::obj;
  clock.Advance(std::chrono::seconds(3));
  played.SetTimePlayed(700);
  EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 700);
  clock.Advance(std::chrono::seconds(2));  // the tick due at 5 s
  EXPECT_EQ(played.myRealtime.load(), 705);
}

TEST_F(PlayedTime, APausedGameCountsButStoresOnlyWhenAskedOrRunning) {
  MakeCounter();
  Step();  // the first store runs at once
  ASSERT_EQ(prefs().GetInt("TotalTimePlayed"), 0);
  time().timeScale = 0;
  clock.Advance(std::chrono::seconds(30));
  // With timeScale 0 these frames bring the next store no closer, whereas the counter follows the
  // wall clock and has already reached 30.
  RunFor(30);
  EXPECT_EQ(MyRealTimePlayed::obj->myRealtime.load(), 30);
  EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 0);
  time().timeScale = 1;
  // Just over the 20 seconds between stores. The manual clock stands still meanwhile, so the
  // stored value is exactly 30.
  RunFor(20.5f);
  EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 30);
}

TEST_F(PlayedTime, TheLastStretchIsStoredWhenTheRunPausesOrEndsAndWhenTheCounterGoes) {
  MakeCounter();
  Step();
  auto& converter = scene().CreateObject("Converter").AddComponent<ConvertDistanceToRecord>();
  clock.Advance(std::chrono::seconds(15));  // well inside the 20 s between stores
  converter.SaveResult();                   // a pause, a restart, the menu or game over
  EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 15);
  clock.Advance(std::chrono::seconds(10));
  scene().Destroy(MyRealTimePlayed::obj->gameObject());  // a scene reload, or the program's exit
  Step();
  // The 15 already stored plus two more ticks. No periodic store came due, so the counter's
  // removal wrote them.
  EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 25);
}

// One tick lands before the counter is disabled. Enabling it again does not restart the timer, so
// neither later stretch of 10 seconds adds anything.
TEST_F(PlayedTime, ADisabledCounterStaysStopped) {
  MakeCounter();
  MyRealTimePlayed& played = *MyRealTimePlayed::obj;
  clock.Advance(std::chrono::seconds(5));
  played.gameObject().SetActive(false);
  clock.Advance(std::chrono::seconds(10));
  played.gameObject().SetActive(true);
  clock.Advance(std::chrono::seconds(10));
  EXPECT_EQ(played.myRealtime.load(), 5);
  EXPECT_FALSE(played.aTimmer.running());
}

}  // namespace
}  // namespace tv
