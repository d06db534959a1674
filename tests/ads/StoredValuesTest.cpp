// Hostile stored values, as an old build, a hand edit or the prefs tool may leave them:
// every reader brings them into its range (or back to its default) and says so once,
// naming the key; nothing shows garbage, hides an offer for good or mutes in silence.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "ads/RewardedAvailable.h"
#include "car/driver/CharacterType.h"
#include "car/driver/SkinColor.h"
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "flow/ScreenMusic.h"
#include "flow/settings/VolumeController.h"
#include "garage/CarCatalogue.h"
#include "garage/CarLooks.h"
#include "garage/GarageKeys.h"
#include "persistence/SaveRecordPrefs.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"
#include "run/GameMode.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::nanf("");

class StoredValuesTest : public test::EngineFixture {
 protected:
  float CountdownAtStart() {
    SceneObject& o = scene().CreateObject("Countdown");
    o.AddComponent<CountdownStatic>();
    Step();
    const float read = CountdownStatic::countdown;
    scene().DestroyImmediate(o);
    return read;
  }
  float VolumeSliderShows(VolumeType type) {
    SceneObject& o = scene().CreateObject("Volume", nullptr, false);
    auto& c = o.AddComponent<VolumeController>();
    c.volumeSlider = o.AddComponent<Slider>();
    c.volumeType = type;
    o.SetActive(true);
    const float shown = c.volumeSlider->value();
    scene().DestroyImmediate(o);
    return shown;
  }
  // A garage of three cars, ids 0..2, as the car selector reads it on opening.
  CarCatalogue GarageRead() {
    CarCatalogue g;
    for (int id = 0; id < 3; ++id) {
      MenuCars car;
      car.carID = id;
      car.carSortID = id;
      g.menuCars.push_back(car);
    }
    g.ReadStored(prefs(), "test");
    return g;
  }
};

TEST_F(StoredValuesTest, EachBadValueIsBroughtIntoRangeWithOneWarningNamingTheKey) {
  struct Case {
    const char* key;
    std::function<void(SettingsStore&)> store;
    std::function<double()> read;
    double expected;
  };
  const Case cases[] = {
      {"countdown", [](SettingsStore& s) { s.SetFloat("countdown", 3.4e38f); }, [&] { return CountdownAtStart(); },
       CountdownStatic::kLongestWait},
      // An endless or NaN wait would never run out: the offer comes back at once.
      {"countdown", [](SettingsStore& s) { s.SetFloat("countdown", kInf); }, [&] { return CountdownAtStart(); }, 0},
      {"countdown", [](SettingsStore& s) { s.SetFloat("countdown", kNaN); }, [&] { return CountdownAtStart(); }, 0},
      {"BodyColorR", [](SettingsStore& s) { s.SetFloat("BodyColorR", kNaN); }, [&] { return StoredSkinColor(prefs()).r; },
       0.87f},
      {"BodyColorG", [](SettingsStore& s) { s.SetFloat("BodyColorG", kInf); }, [&] { return StoredSkinColor(prefs()).g; },
       0.56f},
      {"BodyColorB", [](SettingsStore& s) { s.SetFloat("BodyColorB", 40); }, [&] { return StoredSkinColor(prefs()).b; }, 1},
      {"volumelevel", [](SettingsStore& s) { s.SetFloat("volumelevel", kNaN); },
       [&] { return VolumeSliderShows(VolumeType::global); }, 0},
      {"enginevolumelevel", [](SettingsStore& s) { s.SetFloat("enginevolumelevel", -3); },
       [&] { return VolumeSliderShows(VolumeType::engine); }, 0},
      // The wrong type reads as the default, and says so.
      {"CharacterType", [](SettingsStore& s) { s.SetFloat("CharacterType", 1); },
       [&] { return prefs().GetInt("CharacterType"); }, 0},
      {"overtakevolumelevel", [](SettingsStore& s) { s.SetInt("overtakevolumelevel", 1); },
       [&] { return VolumeSliderShows(VolumeType::overtake); }, 0},
      {"lanefarer_record", [](SettingsStore& s) { s.SetInt("lanefarer_record", -5000); },
       [&] { return RecordFromStore(prefs(), 0).lanefarer_record; }, 0},
      // The music is heard at its volume under the master volume, each brought into 0..1.
      {"musicvolumelevel", [](SettingsStore& s) { s.SetFloat("musicvolumelevel", kNaN), s.SetFloat("volumelevel", 1); },
       [&] { return ScreenMusic::HeardVolume(prefs()); }, 0.6},
      {"volumelevel", [](SettingsStore& s) { s.SetFloat("musicvolumelevel", 0.5f), s.SetFloat("volumelevel", 3e38f); },
       [&] { return ScreenMusic::HeardVolume(prefs()); }, 0.5},
      // A car's status is owned (1) or not (0): anything else is not owned, so the car can
      // still be bought rather than showing neither its price nor its select button.
      {"currentcar2status", [](SettingsStore& s) { s.SetInt("selectedcar", 2), s.SetInt("currentcar2status", 7); },
       [&] { return GarageRead().carStatus; }, 0},
      {"currentcar2status", [](SettingsStore& s) { s.SetInt("currentcar2status", -1); },
       [&] { return garage::StoredStatus(prefs(), 2); }, 0},
      {"currentcar2status", [](SettingsStore& s) { s.SetFloat("currentcar2status", 1); },
       [&] { return garage::StoredStatus(prefs(), 2); }, 0},
      // A selected car the garage does not hold drives its first car.
      {"selectedcar", [](SettingsStore& s) { s.SetInt("selectedcar", 50); }, [&] { return GarageRead().selectedCar; }, 0},
      {"selectedcar", [](SettingsStore& s) { s.SetInt("selectedcar", -3); }, [&] { return GarageRead().selectedCar; }, 0},
      {"selectedcar", [](SettingsStore& s) { s.SetString("selectedcar", "2"); },
       [&] { return GarageRead().selectedCar; }, 0},
      {"currentcar1wheel", [](SettingsStore& s) { s.SetInt("currentcar1wheel", 101); },
       [&] { return StoredWheelSet(prefs(), 1); }, 0},
      // A mode no mode has is driven as drift, however many runs start.
      {"gameMode", [](SettingsStore& s) { s.SetInt("gameMode", 7); }, [&] { return StoredValue(ReadGameMode(prefs())); },
       2},
      {"gameMode", [](SettingsStore& s) { s.SetFloat("gameMode", kNaN); },
       [&] { return StoredValue(ReadGameMode(prefs())); }, 0},
      // A count of runs at the top of the integers is held there, not stepped past it.
      {"FirstStreetRacing", [](SettingsStore& s) { s.SetInt("FirstStreetRacing", std::numeric_limits<int32_t>::max()); },
       [&] {
         SceneObject& o = scene().CreateObject("Run start");
         o.AddComponent<GameStart>().HintForStreetRacingClose();
         scene().DestroyImmediate(o);
         return prefs().GetInt("FirstStreetRacing");
       },
       1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    prefs().DeleteAll();
    c.store(prefs());
    const uint64_t mark = Log::Mark();
    EXPECT_NEAR(c.read(), c.expected, 0.1) << "the countdown may have run a few frames";
    c.read();
    size_t naming = 0;
    for (const LogEntry& e : Log::Since(mark))
      if (e.level == LogLevel::Warning && e.message.find(std::string("\"") + c.key + "\"") != std::string::npos) ++naming;
    EXPECT_EQ(naming, 1u) << "one warning, however often it is read";
  }
}

TEST_F(StoredValuesTest, TheOffersClockShowsAnyWaitInItsTwoDigits) {
  const std::pair<float, const char*> cases[] = {{kInf, "99:00"}, {3.4e38f, "99:00"}, {kNaN, "00:00"}, {-kInf, "00:00"}};
  for (const auto& [countdown, text] : cases) EXPECT_EQ(RewardedCountdownText(countdown, 600), text) << countdown;
}

TEST_F(StoredValuesTest, ARecordWithNegativeCoinsStoresNoneAndSaysSo) {
  GameSaveStruct r;
  r.lanefarer_record = -2147483647;
  const uint64_t mark = Log::Mark();
  ApplyRecord(prefs(), r, 6);
  EXPECT_EQ(prefs().GetInt("lanefarer_record", 1), 0);
  EXPECT_TRUE(Log::ContainsSince(mark, "coins -2147483647 are below 0"));
}

}  // namespace
}  // namespace tv
