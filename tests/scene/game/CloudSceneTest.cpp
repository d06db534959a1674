// The cloud pieces in the game's scene: a download refreshes the garage, the shop
// and the coin display; one automatic synchronisation however often the scene
// reloads; buying a car uploads; the delete panel behind the settings screen; the
// played-time counter running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <vector>

#include "car/dashboard/FlatOdometer.h"
#include "flow/MenuFlow.h"
#include "garage/carselector.h"
#include "persistence/CheckDelete.h"
#include "persistence/DownloadNotice.h"
#include "persistence/MyRealTimePlayed.h"
#include "persistence/Serialization.h"
#include "persistence/SynchronizationManager.h"
#include "platform/audio/Audio.h"
#include "platform/cloud/FakeSavedGames.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "platform/timer/TimerClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiSystem.h"
#include "run/Progress.h"
#include "scene/game/BuildCloud.h"
#include "scene/game/GameScene.h"
#include "scoring/CheckProductAndBuy.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"

namespace tv {
namespace {

// Plays the whole game scene against a FakeSavedGames whose counters and stored saves the tests
// read and change. SetUp installs the services and the scene builder but loads nothing, so a test
// writes its preferences first and then calls Load. From there a test puts another device's save
// into the fake or presses the game's own buttons, steps some frames so the synchronisation can
// finish, and compares preferences, garage and panels with what the cloud holds. Objects found in
// a scene belong to that load; after a reload they have to be looked up again, except the
// SynchronizationManager, which survives.
class CloudSceneTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    // The engine gets a hand-driven clock, so played time moves when a test calls Advance and not
    // with the real time a test takes.
    engine().SetService<TimerClock>(&clock);
    // The engine side takes over the unique_ptr; `cloud` is a plain pointer to the same object and
    // owns nothing. The downcast holds because the installed object was created as a
    // FakeSavedGames in this very call.
    cloud = &static_cast<FakeSavedGames&>(InstallSavedGames(engine(), std::make_unique<FakeSavedGames>()));
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
  }
  // Members of this class are destroyed before those of the base, so the engine has to go here,
  // while `clock`, which it holds as a service, still exists.
  void TearDown() override { engine_.reset(); }
  void Load() {
    engine().LoadSceneNow();
    // Signing in and the first upload run over several frames; with fewer steps the counters could
    // be read before the launch synchronisation is through.
    Step(30);
  }
  Button* FindButton(const char* name) {
    SceneObject* o = scene().Find(name);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  // The search includes inactive objects, so a button on a closed shop page is found too. Null
  // means no button sells that product.
  CheckProductAndBuy* ShopButton(int product) {
    for (CheckProductAndBuy* b : scene().FindObjectsOfType<CheckProductAndBuy>(true))
      if (b->product == product) return b;
    return nullptr;
  }

  ManualTimerClock clock;
  FakeSavedGames* cloud = nullptr;
};

TEST_F(CloudSceneTest, ADownloadRefreshesTheGarageTheShopAndTheCoins) {
  Load();
  ASSERT_EQ(cloud->commits, 1) << "a fresh install uploads at launch";
  // The shop is open when another device's progress arrives.
  ASSERT_NE(FindButton("Shop"), nullptr);
  FindButton("Shop")->onClick.Invoke();
  Step();
  GameSaveStruct other;
  other.lanefarer_record = 64000;
  other.nitro = 1;
  other.cars = std::vector<int32_t>{1, 1};
  other.selectedcar = 1;
  // Stored under the game's own save name with three hours of play. The local install has next to
  // none, so the cloud copy wins the comparison and is downloaded.
  cloud->Store(scene::kSaveName, Serialization().serialization(other), std::chrono::hours(3));
  // The automatic synchronisation was already spent during Load, so this one has to be asked for.
  SynchronizationManager::obj->StartSyncronize();
  Step(30);

  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 64000);
  // Played time is kept in seconds: three hours read 10800.
  EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 3 * 3600);
  EXPECT_EQ(carselector::obj->selectedCar, 1);
  EXPECT_EQ(carselector::obj->points, 64000);
  CheckProductAndBuy* nitro = ShopButton(1);
  ASSERT_NE(nitro, nullptr);
  EXPECT_EQ(nitro->productStatus, 1);
  ASSERT_TRUE(nitro->unlocked);
  EXPECT_TRUE(nitro->unlocked->activeSelf());
  const std::vector<FlatOdometer*> displays = scene().FindObjectsOfType<FlatOdometer>();
  ASSERT_FALSE(displays.empty()) << "the menu shows the coins";
  for (FlatOdometer* coins : displays) EXPECT_EQ(coins->currentPoints, 64000);
}

TEST_F(CloudSceneTest, ADownloadDuringARunIsToldOnTheMenuWithTheWayBack) {
  // The process id in the name keeps test processes running side by side out of each other's
  // backups.
  const std::filesystem::path backups =
      std::filesystem::temp_directory_path() / ("tv_cloud_notice_" + std::to_string(::getpid()));
  std::filesystem::remove_all(backups);
  // Replaces the builder from SetUp, so it must come before the first Load. `backups` is captured
  // by value because the builder runs again on each of the later loads.
  engine().SetSceneBuilder([backups](Scene& s) {
    scene::GameSceneSettings settings{TREVOLANT_DATA_DIR};
    settings.saveBackupStore = (backups / "settings.db").string();
    scene::BuildGameScene(s, settings);
  });
  prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
  prefs().SetInt("FirstStart", 1);
  prefs().SetInt("FirstStreetRacing", 3);
  Load();
  // Looks the panel up afresh on each call, since a Load builds a new scene and leaves earlier
  // pointers stale. The search includes inactive objects because the notice is normally hidden.
  auto panel = [&] {
    DownloadNotice* told = scene().FindObjectOfType<DownloadNotice>(true);
    return told ? told->panel.get() : nullptr;
  };
  SceneObject* notice = panel();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeInHierarchy()) << "an upload tells nothing";

  // Coins just earned in a run, then the other machine's copy with more played time wins.
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  links.modes->SelectTrafficMode();
  links.PressStart();
  Step(3);
  // Set after the launch upload, so 8865 exists in the local store alone and identifies the backup
  // later.
  prefs().SetInt("lanefarer_record", 8865);
  GameSaveStruct other;
  other.lanefarer_record = 99999;
  other.cars = std::vector<int32_t>{1};
  cloud->Store(scene::kSaveName, Serialization().serialization(other), std::chrono::hours(3));
  SynchronizationManager::obj->StartSyncronize();
  Step(30);
  ASSERT_EQ(prefs().GetInt("lanefarer_record"), 99999) << "the rule stands: more played time wins";
  EXPECT_FALSE(notice->activeInHierarchy()) << "nothing is put over the run";

  // Back on the menu the player is told, with the backup that holds the 8865 coins.
  Load();
  notice = panel();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->activeInHierarchy());
  const Text* text = notice->transform().Find("Text")->gameObject().GetComponent<Text>();
  EXPECT_NE(text->text.find("Progress from your other device was loaded; the progress it replaced is kept"),
            std::string::npos)
      << text->text;
  EXPECT_NE(text->text.find("trevolant --prefs " + (backups / "settings.db").string() + " save import "), std::string::npos)
      << "the import names the store the game runs on: " << text->text;
  const size_t at = text->text.find("save import ");
  ASSERT_NE(at, std::string::npos) << text->text;
  // Takes everything behind "save import " as the path, which works as long as the command stays
  // at the very end of the message.
  const std::filesystem::path kept = text->text.substr(at + std::string("save import ").size());
  ASSERT_TRUE(std::filesystem::exists(kept)) << kept;
  std::ifstream in(kept, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The backup has the same serialized form as a cloud save, so the same reader opens it.
  EXPECT_EQ(Serialization().deserialization(bytes).lanefarer_record, 8865) << "the way back holds what was replaced";

  Button* close = notice->transform().Find("Close")->gameObject().GetComponent<Button>();
  close->onClick.Invoke();
  Step();
  EXPECT_FALSE(notice->activeInHierarchy());
  Load();
  ASSERT_NE(panel(), nullptr);
  EXPECT_FALSE(panel()->activeInHierarchy()) << "told once";
  std::filesystem::remove_all(backups);
}

TEST_F(CloudSceneTest, ReloadsBringNoSecondAutomaticSynchronisation) {
  Load();
  ASSERT_EQ(cloud->signIns, 1);
  // The address is kept to show that the very same object lives on after the reload, not an equal
  // replacement.
  SynchronizationManager* sync = SynchronizationManager::obj.get();
  engine().LoadScene();
  Step(30);
  EXPECT_EQ(cloud->signIns, 1);
  EXPECT_EQ(SynchronizationManager::obj.get(), sync);
  EXPECT_EQ(scene().FindObjectsOfType<SynchronizationManager>(true).size(), 1u);
  // The survivor sizes its record by the new scene's garage.
  EXPECT_EQ(Progress::GarageCars(), static_cast<int>(carselector::obj->menuCars.size()));
}

TEST_F(CloudSceneTest, BuyingACarUploads) {
  Load();
  prefs().SetInt("lanefarer_record", 1000000);
  // Load has already uploaded once, so the purchase is measured as a difference.
  const int commits = cloud->commits;
  // Moves off the starter car, which is already owned. BuyCar is then called directly, without the
  // question the garage's button asks first.
  carselector::obj->NextCar();
  carselector::obj->BuyCar();
  Step(30);
  EXPECT_EQ(cloud->commits, commits + 1);
  const GameSaveStruct up = Serialization().deserialization(cloud->games[scene::kSaveName].data);
  ASSERT_TRUE(up.cars);
  // The save has one entry for each car in the garage, owned or not, so its length is the garage's
  // size and not the number of cars bought.
  EXPECT_EQ(up.cars->size(), carselector::obj->menuCars.size());
  EXPECT_EQ(up.lanefarer_record, prefs().GetInt("lanefarer_record"));
}

TEST_F(CloudSceneTest, TheDeletePanelNeedsThePhraseExactly) {
  Load();
  ASSERT_TRUE(cloud->games.count(scene::kSaveName));
  // The panel opens from the settings screen's cloud row.
  ASSERT_NE(FindButton("Settings"), nullptr);
  FindButton("Settings")->onClick.Invoke();
  Step();
  ASSERT_NE(FindButton("CloudSave"), nullptr);
  FindButton("CloudSave")->onClick.Invoke();
  Step();
  // This search skips inactive objects, so finding the panel also proves that the two clicks
  // opened it.
  CheckDelete* panel = scene().FindObjectOfType<CheckDelete>();
  ASSERT_NE(panel, nullptr);
  TextField& input = *panel->input;
  EXPECT_EQ(input.text(), "Type here");
  // Wrong case, a doubled space, a leading space and a trailing space: the input is neither
  // trimmed nor case-folded before it is compared.
  for (const char* wrong : {"ivrsfb krbjo xiih", "IVRSFB  KRBJO XIIH", " IVRSFB KRBJO XIIH", "IVRSFB KRBJO XIIH "}) {
    input.text(wrong);
    panel->Check();
    Step(3);
    EXPECT_EQ(input.text(), "Incorrect text") << wrong;
    EXPECT_EQ(cloud->deletes, 0) << wrong;
  }
  // Makes a single open fail: the first correct phrase reports the failure, the second goes
  // through.
  cloud->failOpens = 1;
  input.text(CheckDelete::kPhrase);
  panel->Check();
  Step(3);
  EXPECT_EQ(input.text(), "The cloud save was not deleted");
  // The result message has replaced the text in the field, so the phrase must be entered again.
  input.text(CheckDelete::kPhrase);
  panel->Check();
  Step(3);
  EXPECT_EQ(input.text(), "The cloud save was deleted");
  EXPECT_FALSE(cloud->games.count(scene::kSaveName));
  EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 0) << "nothing local changes";
}

TEST_F(CloudSceneTest, PlayedTimeRunsInTheScene) {
  // Written before Load because the counter starts from the stored value.
  prefs().SetInt("TotalTimePlayed", 20);
  Load();
  clock.Advance(std::chrono::seconds(12));
  ASSERT_TRUE(MyRealTimePlayed::obj);
  // Time is counted in whole steps: 20 stored plus 12 elapsed reads 30, not 32.
  EXPECT_EQ(MyRealTimePlayed::obj->myRealtime.load(), 30);
  // Scene time passes here while the manual clock stands still, so the count stays at 30 and the
  // run is just long enough for it to reach the preferences.
  RunFor(21);
  EXPECT_EQ(prefs().GetInt("TotalTimePlayed"), 30);
}

}  // namespace
}  // namespace tv
