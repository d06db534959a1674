// The instruments: gear label and colour, needles with their floors and smoothing,
// the digital speed from the body or the wheels, the screen gauges' rectangles,
// the coin display and the engine-sound bridge.
#include <gtest/gtest.h>

#include "car/controls/GearMonitor.h"
#include "car/dashboard/DashBoard.h"
#include "car/dashboard/DashboardRules.h"
#include "car/dashboard/EngineSoundBridge.h"
#include "car/dashboard/TyreSoundBridge.h"
#include "car/dashboard/FlatOdometer.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/enginesound/EngineSoundVoice.h"
#include "platform/render/Effects.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/enginesound/TyreSoundVoice.h"
#include "platform/vehicle/SoundController.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// Gears are counted from the neutral index: anything below it reads R, neutral itself reads H, and
// above it the label is the difference, as in 9 - 2 = 7. With neutral at 2 both gears 0 and 1 are
// reverse.
TEST(GearLabelTest, ReverseNeutralAndForwardGears) {
  struct Case {
    int gear, neutral;
    const char* label;
  } cases[] = {{0, 1, "R"}, {1, 1, "H"}, {2, 1, "1"}, {4, 1, "3"}, {0, 2, "R"}, {1, 2, "R"}, {2, 2, "H"}, {9, 2, "7"}};
  for (const Case& c : cases) EXPECT_EQ(dashboard::GearLabel(c.gear, c.neutral), c.label) << c.gear << "/" << c.neutral;
}

TEST(OdometerFormatTest, SevenSpacedDigits) {
  EXPECT_EQ(dashboard::FormatOdometer(1234), "0 0 0 1 2 3 4");
  EXPECT_EQ(dashboard::FormatOdometer(0), "0 0 0 0 0 0 0");
  EXPECT_EQ(dashboard::FormatOdometer(12345678), "1 2 3 4 5 6 7 8") << "more digits are kept";
  // The sign stands in front of the seven padded digits and does not use up one of them.
  EXPECT_EQ(dashboard::FormatOdometer(-5), "- 0 0 0 0 0 0 5");
  // Halves go to the even neighbour: 56.5 gives 56 and 1234 + 56 = 1290, while 57.5 gives 58 and
  // 1292. When the second argument is false the balance is returned alone.
  EXPECT_EQ(OdometerPoints(1234, true, 56.5f, GameMode::Traffic), 1290) << "56.5 rounds to 56";
  EXPECT_EQ(OdometerPoints(1234, true, 57.5f, GameMode::Drift), 1292);
  EXPECT_EQ(OdometerPoints(1234, true, 56.5f, GameMode::RaceTrack), 1234) << "a race track's points are its prize, paid at the finish";
  EXPECT_EQ(OdometerPoints(1234, false, 56.5f, GameMode::Traffic), 1234);
}

TEST(GaugeRectTest, DockingAndNeedleCentring) {
  const Vector2 screen(1280, 720);
  // Left docking keeps the x offset, and y is counted up from the bottom edge with 4 px added: 720
  // - 100 - 20 + 4 = 604.
  EXPECT_EQ(dashboard::DialRect({200, 100}, {10, 20}, dashboard::Docking::Left, 1, screen), Rect(10, 604, 200, 100));
  // Right docking gives x = 1280 - 200 + 10 = 1090. The scale of 2 doubles the width and height
  // but does not enter the position, so y is 604 again.
  EXPECT_EQ(dashboard::DialRect({200, 100}, {10, 20}, dashboard::Docking::Right, 2, screen), Rect(1090, 604, 400, 200));
  const Rect dial(0, 0, 200, 200);
  EXPECT_EQ(dashboard::NeedleRect(dial, {0, 0}, {20, 100}, 1), Rect(90, 50, 20, 100)) << "zero size: the texture's";
  // The given size replaces the texture's and is scaled before centring: 10 × 80 becomes 20 × 160,
  // so x = (200 - 20) / 2 = 90 and y = (200 - 160) / 2 = 20.
  EXPECT_EQ(dashboard::NeedleRect(dial, {10, 80}, {20, 100}, 2), Rect(90, 20, 20, 160));
}

// Builds a car with a drivetrain, two text displays and a needle, and a dashboard that stays
// inactive. Tests set the dashboard's fields first and then call Begin, so it starts with them in
// place.
class DashBoardTest : public test::EngineFixture {
 protected:
  DashBoardTest() {
    SceneObject& car = scene().CreateObject("car");
    drive = &car.AddComponent<vehicle::Drivetrain>();
    SceneObject& speed = scene().CreateObject("speed", &car.transform());
    SceneObject& gear = scene().CreateObject("gear", &car.transform());
    speedText = &speed.AddComponent<TextMesh>();
    gearText = &gear.AddComponent<TextMesh>();
    needle = &scene().CreateObject("tachoNeedle", &car.transform());
    // A tilt on the two axes that the needle must leave alone; the needle test checks that 10 and
    // 20 survive the turning about z.
    needle->transform().localEulerAngles({10, 20, 0});
    SceneObject& panel = scene().CreateObject("dashboard", &car.transform(), false);
    dash = &panel.AddComponent<DashBoard>();
    dash->digitalSpeedoOnBoard = &speed;
    dash->digitalGearOnBoard = &gear;
    dash->tachoMeterNeedleOnBoard = needle;
    dash->tachoRotateVector = DashBoard::RotateVector::Z;
    drive->neutral = 1;
    drive->shiftUpRPM = 6000;
  }
  DashBoard& Begin() {
    dash->gameObject().SetActive(true);
    // One frame is drawn at once, so smoothed values may already have moved when the test takes
    // over.
    Step();
    return *dash;
  }
  vehicle::Drivetrain* drive = nullptr;
  TextMesh* speedText = nullptr;
  TextMesh* gearText = nullptr;
  SceneObject* needle = nullptr;
  DashBoard* dash = nullptr;
};

TEST_F(DashBoardTest, GearLabelAndItsRedLine) {
  Begin();
  struct Case {
    int gear;
    float rpm;
    const char* label;
    Color color;
  } cases[] = {
      {1, 900, "H", Color(0, 0, 0, 1)},
      {0, 900, "R", Color(0, 0, 0, 1)},
      {4, 5850, "3", Color(0, 0, 0, 1)},  // 150 below the shift-up revolutions: still black
      {4, 5851, "3", Color(1, 0, 0, 1)},  // one more: red
  };
  // The label and colour are also read from GearMonitor's static fields, where code without a
  // reference to the dashboard can get them. Red begins above 6000 - 150 = 5850, with that value
  // itself still black.
  for (const Case& c : cases) {
    drive->gear = c.gear;
    drive->rpm = c.rpm;
    Step();
    EXPECT_EQ(gearText->text, c.label);
    EXPECT_EQ(GearMonitor::gearMonitorString, c.label);
    EXPECT_EQ(GearMonitor::gearMonitorColor, c.color) << c.rpm;
  }
}

TEST_F(DashBoardTest, SpeedFollowsTheBodyOrTheWheelsAndRoundsHalvesToEven) {
  dash->speedoMeterType = DashBoard::SpeedoMeterType::RigidBody;
  Begin();
  EXPECT_FLOAT_EQ(dash->factor, 3.6f);
  // The sign is dropped, and 2.5 goes to the even 2. The next case, 3.5, goes to 4: cutting off
  // the fraction would give 3 there, and rounding halves up would give 3 here.
  drive->velo = -2.5f / 3.6f;  // reversing at 2.5 km/h
  drive->wheelTireVelo = 30;   // wheelspin
  Step();
  EXPECT_EQ(speedText->text, "2");
  drive->velo = 3.5f / 3.6f;
  Step();
  EXPECT_EQ(speedText->text, "4");
  // The type is read again for each draw, so it can be changed while running: 30 × 3.6 = 108 from
  // the wheels, although the body does only 3.5.
  dash->speedoMeterType = DashBoard::SpeedoMeterType::Wheel;  // the manual gearbox
  Step();
  EXPECT_EQ(speedText->text, "108") << "the wheels' speed, spinning";
}

TEST_F(DashBoardTest, NeedlesWithTheirFloorsAndTheOtherAxesKept) {
  dash->tachoMeterNeedleAngle = -30;
  dash->RPMFactor = -1;        // floored to 0
  dash->speedoMeterFactor = 0.1f;  // floored to 0.5
  dash->speedoMeterNeedleAngle = 5;
  Begin();
  drive->rpm = 3000;
  drive->velo = 10;
  Step();
  // With the factor floored to 0 the revolutions add nothing and the needle rests at its start
  // angle of -30.
  EXPECT_FLOAT_EQ(dash->actualtachoMeterNeedleAngle, -30);
  // 10 m/s is 36 km/h, and 36 × 0.5 + 5 gives 23 degrees.
  EXPECT_FLOAT_EQ(dash->actualspeedoMeterNeedleAngle, 36 * 0.5f + 5);
  dash->RPMFactor = 3.5714f;
  Step();
  // The angle is the start plus the revolutions times a tenth of the factor: -30 + 3000 × 0.35714,
  // about 1041 degrees.
  EXPECT_NEAR(dash->actualtachoMeterNeedleAngle, -30 + 3000 * 0.35714f, 1e-3f);
  const Vector3 e = needle->transform().localEulerAngles();
  // The stored angle is not wrapped, while the transform may hand back an equal one within a turn,
  // so the two are compared as a difference round the circle.
  EXPECT_NEAR(Mathf::DeltaAngle(e.z, dash->actualtachoMeterNeedleAngle), 0, 1e-2f);
  EXPECT_NEAR(e.x, 10, 1e-3f);
  EXPECT_NEAR(e.y, 20, 1e-3f);
}

TEST_F(DashBoardTest, SmoothedNeedleClosesTheGapByTheFixedStepFraction) {
  dash->RPMsmooth = true;
  dash->RPMsmoothing = 5;  // × 0.02 s: a tenth of the gap each draw
  dash->tachoMeterNeedleAngle = 0;
  dash->RPMFactor = 1;
  time().fixedDeltaTime = 0.02f;
  Begin();
  drive->rpm = 1000;  // 100 degrees
  // Read after Begin, because the frame drawn there has already set the smoothing's starting
  // point.
  const float before = dash->lastRMPangle;
  Step();
  EXPECT_NEAR(dash->actualtachoMeterNeedleAngle, before + (100 - before) * 0.1f, 1e-3f);
  // The angle just drawn is kept as the start for the next frame. From 0 towards 100 the needle
  // would show 10, then 19, and so on, closing in without a jump.
  EXPECT_EQ(dash->lastRMPangle, dash->actualtachoMeterNeedleAngle);
}

// The rectangles come from texture sizes alone, so blank textures will do. They are set before
// Begin, since the gauges are placed from them once the dashboard starts.
TEST_F(DashBoardTest, ScreenGaugesPlacedFromTheirTextures) {
  dash->tachoMeter = std::make_shared<Texture>(256, 128, "tacho");
  dash->tachoMeterNeedle = std::make_shared<Texture>(16, 100, "needle");
  dash->speedoMeter = std::make_shared<Texture>(200, 200, "speedo");
  dash->tachoMeterPosition = {10, 0};
  Begin();
  const float h = static_cast<float>(input().screenHeight());
  const float w = static_cast<float>(input().screenWidth());
  EXPECT_EQ(dash->tachoMeterRect, Rect(10, h - 128 + 4, 256, 128));
  // The needle is centred on its dial: half the dial less half the needle, 128 - 8 across and 64 -
  // 50 down, counted from the dial's corner at (10, h - 124).
  EXPECT_EQ(dash->tachoMeterNeedleRect, Rect(10 + 128 - 8, h - 124 + 64 - 50, 16, 100));
  EXPECT_EQ(dash->speedoMeterRect, Rect(w - 200, h - 200 + 4, 200, 200)) << "docked right by default";
}

class FlatOdometerTest : public test::EngineFixture {
 protected:
  FlatOdometer& Display(const char* name, bool active = true) {
    // The object is created inactive so that OdometerText is set before the display first reads
    // the balance. With active false it stays off and keeps its points at zero.
    SceneObject& o = scene().CreateObject(name, nullptr, false);
    FlatOdometer& d = o.AddComponent<FlatOdometer>();
    d.OdometerText = &o.AddComponent<Text>();
    o.SetActive(active);
    return d;
  }
};

TEST_F(FlatOdometerTest, ShowsTheBalancePlusTheUnconvertedPointsOfATrafficRun) {
  prefs().SetInt("lanefarer_record", 1234);
  selectedgamecar& run = scene().CreateObject("run").AddComponent<selectedgamecar>();
  run.distanceOn = false;
  run.distance = 56.5f;
  RunStarter::mode = GameMode::Traffic;
  // Display switches the object on, and that alone makes it read: the checks that follow come
  // without a frame stepped in between.
  FlatOdometer& d = Display("coins");
  EXPECT_EQ(d.currentPoints, 1290);
  EXPECT_EQ(d.OdometerText->text, "0 0 0 1 2 9 0");
  RunStarter::mode = GameMode::RaceTrack;
  // A change of mode raises no flag, so the display has to be told to read again. The race track
  // then leaves the 56 points of the run out.
  d.Refresh();
  EXPECT_EQ(d.OdometerText->text, "0 0 0 1 2 3 4");
}

TEST_F(FlatOdometerTest, EveryEnabledDisplayReReadsInTheFrameOfTheFlag) {
  prefs().SetInt("lanefarer_record", 10);
  FlatOdometer& a = Display("a");
  FlatOdometer& b = Display("b");
  FlatOdometer& off = Display("off", false);
  Step();
  prefs().SetInt("lanefarer_record", 500);
  Step();
  EXPECT_EQ(a.currentPoints, 10) << "no flag, no re-read";
  // One static flag serves all displays. It must stay up until each enabled one has read, and only
  // then be cleared; if the first display cleared it, the second would keep the old 10.
  FlatOdometer::needUpdatePoints = true;
  Step();
  EXPECT_FALSE(FlatOdometer::needUpdatePoints);
  EXPECT_EQ(a.currentPoints, 500);
  EXPECT_EQ(b.currentPoints, 500);
  // The inactive display misses the flag and stays at its initial 0. It catches up when switched
  // on, with no new flag needed.
  EXPECT_EQ(off.currentPoints, 0);
  off.gameObject().SetActive(true);
  EXPECT_EQ(off.currentPoints, 500) << "a display switched on reads at once";
}

// Changes the balance in its Update, after the first display's Update ran this frame.
class MidFrameBalanceChange : public Component {
 public:
  void Update() override {
    if (!armed) return;
    // Disarmed before the change, so the balance and the flag are written in a single frame and
    // later frames stay quiet.
    armed = false;
    prefs().SetInt("lanefarer_record", 777);
    FlatOdometer::needUpdatePoints = true;
  }
  bool armed = false;
};

// Relies on updates running in the order of creation: first, then the change, then last. The first
// display has finished its Update when the flag goes up, so it can show 777 in that frame only by
// reading again afterwards.
TEST_F(FlatOdometerTest, ADisplayWhoseUpdateRanBeforeTheFlagStillReReadsThatFrame) {
  prefs().SetInt("lanefarer_record", 10);
  FlatOdometer& first = Display("first");
  auto& change = scene().CreateObject("change").AddComponent<MidFrameBalanceChange>();
  FlatOdometer& last = Display("last");
  Step();
  change.armed = true;
  Step();
  EXPECT_EQ(first.currentPoints, 777);
  EXPECT_EQ(last.currentPoints, 777);
  EXPECT_FALSE(FlatOdometer::needUpdatePoints) << "cleared once, at the end of the frame";
  // A new balance without a flag proves that the earlier flag is really gone: a display still
  // reading would now show 5.
  prefs().SetInt("lanefarer_record", 5);
  Step();
  EXPECT_EQ(first.currentPoints, 777) << "no flag, no re-read";
}

// Builds a car with the vehicle package's own sound and an inactive bridge holding two voices. The
// null audio backend means no sound device is needed. Tests write their settings first and then
// switch the bridge on.
class EngineSoundBridgeTest : public test::EngineFixture {
 protected:
  EngineSoundBridgeTest() {
    InstallAudio(engine(), AudioBackendKind::Null);
    SceneObject& car = scene().CreateObject("car");
    drive = &car.AddComponent<vehicle::Drivetrain>();
    sound = &car.AddComponent<vehicle::SoundController>();
    // A value other than 0 or 1, so the tests can tell a silenced sound from one left as it was.
    sound->windVolume = 0.8f;
    SceneObject& bridgeObject = scene().CreateObject("engineSound", &car.transform(), false);
    bridge = &bridgeObject.AddComponent<EngineSoundBridge>();
    for (const char* n : {"four", "v8"})
      voices.push_back(&scene().CreateObject(n, &bridgeObject.transform()).AddComponent<EngineSoundVoice>());
    // Counts from zero through the voices below the bridge, so 1 picks the one named v8.
    bridge->currentActivePrefabId = 1;
    bridge->maxSpeed = 220;
    drive->maxRPM = 7500;
  }
  vehicle::Drivetrain* drive = nullptr;
  vehicle::SoundController* sound = nullptr;
  EngineSoundBridge* bridge = nullptr;
  std::vector<EngineSoundVoice*> voices;
};

TEST_F(EngineSoundBridgeTest, PlaysTheChosenVoiceFedFromTheDrivetrain) {
  prefs().SetFloat("enginevolumelevel", 0.7f);
  bridge->gameObject().SetActive(true);
  Step();
  EXPECT_FALSE(voices[0]->enabled());
  EXPECT_TRUE(voices[1]->enabled());
  // The fixed settings go to both voices, the disabled one included, so a voice switched in later
  // is ready to play.
  for (EngineSoundVoice* v : voices) {
    EXPECT_EQ(v->maxRPM, 7500);
    EXPECT_EQ(v->maxSpeed, 220);
    EXPECT_FLOAT_EQ(v->masterVolume, 0.7f);
    EXPECT_FLOAT_EQ(v->windNoiseVolume, 0.7f);
  }
  EXPECT_EQ(sound->windVolume, 0) << "the package's own engine sound is silenced";
  EXPECT_EQ(sound->engineThrottleVolume, 0);

  drive->rpm = 4200;
  drive->throttle = 0.6f;
  drive->currentspeed = 12;
  drive->changingGear = true;
  drive->gear = 0;  // reverse
  Step();
  EXPECT_EQ(voices[1]->rpm, 4200);
  EXPECT_FLOAT_EQ(voices[1]->engineLoad, 0.6f);
  // The sign is taken from the reversing flag before that flag is updated from the gear. The first
  // frame in reverse therefore still reports 12, and -12 follows a frame later.
  EXPECT_EQ(voices[1]->carSpeed, 12) << "the reversing flag of the previous frame was clear";
  EXPECT_TRUE(voices[1]->reversing);
  EXPECT_TRUE(voices[1]->shifting);
  Step();
  EXPECT_EQ(voices[1]->carSpeed, -12);

  // A forced voice takes precedence over the chosen index, which stays at 1, and the swap also
  // silences the other voice.
  bridge->forcedCurrentPrefab = voices[0];
  Step();
  EXPECT_TRUE(voices[0]->enabled());
  EXPECT_FALSE(voices[1]->enabled());
  EXPECT_EQ(voices[0]->rpm, 4200);
  engine().time().timeScale = 0.5f;  // slow motion: the engine sounds slowed with the game
  Step();
  // The revolutions handed to the voice are scaled by game time: 4200 × 0.5 = 2100.
  EXPECT_EQ(voices[0]->rpm, 2100);
}

TEST_F(EngineSoundBridgeTest, TypeOneLeavesThePackagesOwnSound) {
  // Must be set before the bridge is switched on. With this type the bridge turns its own object
  // off, which takes both voices with it, and leaves the package's volumes untouched.
  prefs().SetInt("enginesoundtype", 1);
  bridge->gameObject().SetActive(true);
  Step(3);
  EXPECT_FALSE(bridge->gameObject().activeSelf());
  for (EngineSoundVoice* v : voices) EXPECT_FALSE(v->isActiveAndEnabled());
  EXPECT_FLOAT_EQ(sound->windVolume, 0.8f) << "as the car's template set it";
  EXPECT_EQ(sound->engineThrottleVolume, 1);
}

TEST_F(EngineSoundBridgeTest, TheTyresHearTheHardestSlideOfTheWheelsOnTheRoad) {
  prefs().SetFloat("enginevolumelevel", 0.6f);
  auto& axles = drive->gameObject().AddComponent<vehicle::Axles>();
  SceneObject& tyres = scene().CreateObject("tyres", &drive->transform());
  auto& voice = tyres.AddComponent<TyreSoundVoice>();
  tyres.AddComponent<TyreSoundBridge>();
  drive->currentspeed = 80;
  struct Case {
    const char* what;
    float skid[4];
    float slipRatio, slipAngle;  // of every wheel
    bool grounded[4];
    float heard;
    bool onTheRoad;
  };
  // The value heard is the largest over the wheels that touch the road, from skid, slip ratio or
  // slip angle, whichever is strongest. The slips count by size and not by sign: a ratio of -0.13
  // gives 0.4 and an angle of -10 gives 0.75, while 0.02 and 1 are still silent.
  const Case cases[] = {
      {"rolling straight", {0, 0, 0, 0}, 0.02f, 1, {true, true, true, true}, 0, true},
      {"a drift: the rear slides", {0.1f, 0.2f, 0.7f, 0.6f}, 0, 0, {true, true, true, true}, 0.7f, true},
      {"a wheel in the air is not heard", {0.9f, 0, 0, 0.3f}, 0, 0, {false, true, true, true}, 0.3f, true},
      {"a jump", {0.9f, 0.9f, 0.9f, 0.9f}, 0, 0, {false, false, false, false}, 0, false},
      {"braking at the anti-lock slip", {0.05f, 0.05f, 0, 0}, -0.13f, 0, {true, true, true, true}, 0.4f, true},
      {"cornering hard", {0, 0, 0, 0}, 0, -10, {true, true, true, true}, 0.75f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) {
      vehicle::Wheel& w = axles.wheel(i);
      w.skid = c.skid[i], w.grounded = c.grounded[i], w.slipRatio = c.slipRatio, w.slipAngle = c.slipAngle;
    }
    // One frame must be enough in each case: the level drops from 0.7 to 0.3 at once, so nothing
    // is smoothed on the way to the voice.
    Step();
    EXPECT_NEAR(voice.skid, c.heard, 1e-5f);
    // The voice counts as grounded while at least one wheel touches the road; only the jump, with
    // all four in the air, clears it.
    EXPECT_EQ(voice.grounded, c.onTheRoad);
    EXPECT_EQ(voice.speed, 80);
  }
  EXPECT_FLOAT_EQ(voice.masterVolume, 0.6f) << "the car's own sound: the engine's volume";
  EXPECT_TRUE(voice.source()->isPlaying());
}

}  // namespace
}  // namespace tv
