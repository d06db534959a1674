// The environment as the track worlds build it: one 900-second day with its sky,
// fog, ambient light, lamps, windows and rain, run headless.
#include <gtest/gtest.h>

#include <algorithm>

#include "environment/GameTime.h"
#include "environment/LightController.h"
#include "environment/NightObject.h"
#include "environment/RainLook.h"
#include "environment/RealSky.h"
#include "environment/WeatherParticleToCar.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "scene/environment/BuildEnvironment.h"
#include "scene/environment/SkyTextures.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class EnvironmentSceneTest : public test::EngineFixture {
 protected:
  EnvironmentSceneTest() : rw(InstallRenderer(engine())) {
    settings.streetLamps = {{-6, 0, 0}, {6, 0, 40}};
    settings.windows = {WindowRow{{-12, 4, 10}, {0, 0, 3}, 4}};
    settings.rain = true;
  }
  EnvironmentObjects Build(float startTime) {
    settings.startTimeOfDay = startTime;
    made = BuildEnvironment(scene(), settings, camera);
    return made;
  }
  // Runs the clock to a time of day, then lets the lighting catch up.
  void Settle(float t) {
    made.clock->_timeOfDay = t;
    const float scale = time().timeScale;
    time().timeScale = 0;
    Step(2);
    time().timeScale = scale;
  }
  bool LampsLit() const {
    for (const Ref<NightObject>& lamp : made.lamps)
      if (!lamp->GetComponent<MeshRenderer>()->enabled()) return false;
    return true;
  }

  RenderWorld& rw;
  EnvironmentSettings settings;
  Camera* camera = nullptr;
  EnvironmentObjects made;
};

TEST_F(EnvironmentSceneTest, NightDayAndDuskLookAsTheClockSays) {
  settings.rain = false;  // rain dims the light the clock writes
  Build(150);
  Step();
  ASSERT_EQ(GameTime::obj, made.clock.get());
  EXPECT_EQ(rw.settings().skybox, made.skyMaterial);
  EXPECT_EQ(made.clock->_dayCycleInSeconds, 900);

  struct Look {
    float t;        // s into the day
    const char* clock;
    float blend;    // "_Blend": 0 night, 1 day
    bool lampsLit;
    bool windowsLit;
  };
  const Look looks[] = {
      {150, "04:00", 0, true, true},
      {276, "07:21", 0.5f, true, false},  // dawn: half light; windows off at 260, lamps at 280
      {450, "12:00", 1, false, false},
      {726, "19:21", 0.5f, true, true},  // dusk: lamps and windows on after 720
      {800, "21:20", 0, true, true},
  };
  Color fogAt[5];
  int i = 0;
  for (const Look& k : looks) {
    Settle(k.t);
    EXPECT_EQ(made.clock->oclockstring, k.clock) << "t " << k.t;
    EXPECT_NEAR(made.skyMaterial->GetFloat("_Blend"), k.blend, 1e-3f) << "t " << k.t;
    EXPECT_EQ(LampsLit(), k.lampsLit) << "t " << k.t;
    EXPECT_EQ(made.windows->nightLight, k.windowsLit) << "t " << k.t;
    fogAt[i++] = rw.settings().fogColor;
  }
  // Night fog is dark blue, noon fog pale; dusk at 800 carries the sunset glow.
  EXPECT_LT(fogAt[0].b + fogAt[0].g, fogAt[2].b + fogAt[2].g - 1);
  EXPECT_GT(made.skyMaterial->GetFloat("_Blend2"), 0.1f);
  EXPECT_NE(fogAt[4], fogAt[0]);
  EXPECT_GT(rw.settings().ambientSkyColor.r, made.clock->ambLightNight.r + 0.05f) << "sunset-tinted ambient";
}

TEST_F(EnvironmentSceneTest, TheDayRunsOutAndWrapsWithTheLightsFollowing) {
  Build(880);
  Step();
  time().maximumDeltaTime = 1;
  for (int i = 0; i < 40; ++i) Step(1, 1);  // across midnight
  EXPECT_LT(made.clock->_timeOfDay, 30);
  EXPECT_TRUE(LampsLit());
  while (made.clock->_timeOfDay < 300) Step(1, 1);
  Step(2, 1);
  EXPECT_FALSE(LampsLit());
  EXPECT_NEAR(made.clock->lightIntensity, 1, 1e-4f) << "full daylight by the time the car lights go off";
}

TEST_F(EnvironmentSceneTest, RainFollowsThePlayersCarFromAbove) {
  Build(450);
  SceneObject& car = scene().CreateObject("car");
  car.tag(std::string(Tags::Player));
  car.transform().position({3, 0, 50});
  car.AddComponent<vehicle::Drivetrain>().currentspeed = 10;
  prefs().SetInt("graphics", 2);
  Step(90);  // long enough for drops of the first frame, before the rain moved, to be gone
  const Vector3 p = made.rain->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-4f);
  EXPECT_NEAR(p.z, 51.5f, 1e-4f);
  const ParticleSystem& ps = *made.rain->GetComponent<ParticleSystem>();
  EXPECT_GT(ps.particles().size(), 20u);
  for (const ParticleSystem::Particle& drop : ps.particles()) {
    EXPECT_GT(drop.position.y, 0) << "drops start above the road";
    EXPECT_LE(std::abs(drop.position.x - 3), 12.01f) << "inside the box around the car";
  }
}

// Rain dims the sun and the ambient light, brings a grey fog nearer (also at a level
// without fog), wets the road and clouds the dome over, by the same share every
// frame although the clock rewrites the light each frame; switched off, it gives
// back what the clock and the graphics level wrote.
TEST_F(EnvironmentSceneTest, RainDimsAndWetsTheWorldWhileItFallsAndGivesItBack) {
  settings.skyDome = true;
  Build(450);
  SceneObject& rain = made.rain->gameObject();
  RainLook& look = *rain.GetComponent<RainLook>();
  auto road = std::make_shared<Material>("Standard", "road");
  road->color(Color(0.5f, 0.5f, 0.5f, 1));
  rain.SetActive(false);
  look.wetMaterials = {road};
  RenderSettings& rs = rw.settings();
  rs.fog = false;
  rs.fogEndDistance = 500;
  Settle(450);
  const float sun = rs.sun->intensity;
  const Color fog = rs.fogColor, ambient = rs.ambientSkyColor;
  const Material& dome = *made.dome->GetComponent<MeshRenderer>()->material();
  const std::vector<TexturePtr> clearDays = made.dome->dayTime;
  std::vector<TexturePtr> clear = clearDays;
  for (const auto* list : {&made.dome->sunRise, &made.dome->sunSet, &made.dome->nightTime})
    clear.insert(clear.end(), list->begin(), list->end());
  auto showsClearSky = [&] {
    for (const char* slot : {"_Texture01", "_Texture02"})
      if (std::find(clear.begin(), clear.end(), dome.GetTexture(slot)) == clear.end()) return false;
    return true;
  };
  ASSERT_TRUE(showsClearSky());

  rain.SetActive(true);
  Step(5);
  EXPECT_NEAR(rs.sun->intensity, sun * look.sunLight, 1e-4f) << "dimmed once, not once a frame";
  EXPECT_NEAR(rs.ambientSkyColor.g, ambient.g * look.ambientLight, 1e-4f);
  EXPECT_TRUE(rs.fog);
  EXPECT_NEAR(rs.fogEndDistance, 500 * look.fogReach, 1e-3f);
  EXPECT_LT(std::abs(rs.fogColor.b - rs.fogColor.r), std::abs(fog.b - fog.r) * 0.5f) << "a grey fog";
  EXPECT_LT(rs.fogColor.grayscale(), fog.grayscale());
  EXPECT_EQ(rs.wetness, 1);
  EXPECT_NEAR(road->color().r, 0.5f * look.wetDarken, 1e-4f);
  EXPECT_GT(road->GetFloat("_Sheen"), 0);
  EXPECT_FALSE(showsClearSky()) << "an overcast dome";
  EXPECT_NE(made.dome->dayTime, clearDays) << "the phases to come are overcast too";
  // A graphics level chosen while it rains sets a new reach; rain scales that one.
  rs.fogEndDistance = 700;
  Step();
  EXPECT_NEAR(rs.fogEndDistance, 700 * look.fogReach, 1e-3f);

  rain.SetActive(false);
  Step(2);
  EXPECT_NEAR(rs.sun->intensity, sun, 1e-4f);
  EXPECT_NEAR(rs.ambientSkyColor.g, ambient.g, 1e-4f);
  EXPECT_FALSE(rs.fog) << "the level's choice back";
  EXPECT_NEAR(rs.fogEndDistance, 700, 1e-3f);
  EXPECT_EQ(rs.wetness, 0);
  EXPECT_NEAR(road->color().r, 0.5f, 1e-4f);
  EXPECT_EQ(road->GetFloat("_Sheen"), 0);
  EXPECT_TRUE(showsClearSky());
  EXPECT_EQ(made.dome->dayTime, clearDays) << "the dome's own lists back for the phases to come";
}

TEST_F(EnvironmentSceneTest, ADomeDrawsBehindTheMainCameraWhenAskedFor) {
  SceneObject& cam = scene().CreateObject("Main Camera");
  camera = &cam.AddComponent<Camera>();
  settings.skyDome = true;
  Build(100);
  Step();
  ASSERT_TRUE(made.dome);
  EXPECT_EQ(made.dome->timeOfDay, 1) << "a night start fades into sunrise";
  EXPECT_EQ(camera->cullingMask, Layers::Everything & ~Layers::Mask(Layers::SkyDome));
  ASSERT_NE(scene().Find("SkyboxCamera"), nullptr);
  EXPECT_GE(camera->farClipPlane, settings.skyDomeRadius);
  const Material* m = made.dome->GetComponent<MeshRenderer>()->sharedMaterial().get();
  EXPECT_NE(m->GetTexture("_Texture01"), nullptr);
  EXPECT_NE(m->GetTexture("_Texture02"), nullptr);
}

// The dome's day is the clock's: night, sunrise, day and sunset show when the clock
// says, and a jump of the clock (the run start, the menu's slider) takes the dome along.
TEST_F(EnvironmentSceneTest, TheDomeKeepsInStepWithTheClock) {
  settings.skyDome = true;
  Build(450);
  Step();
  ASSERT_TRUE(made.dome);
  RealSky& dome = *made.dome;
  EXPECT_FLOAT_EQ(dome.CycleLength(), 900) << "a dome day as long as the clock's";
  auto shows = [](const Material& m, const char* slot, const std::vector<TexturePtr>& list) {
    return std::find(list.begin(), list.end(), m.GetTexture(slot)) != list.end();
  };
  struct Case {
    float t;  // s into the clock's day
    int cycle;
    bool paused;
    float blend;
    bool night, day, sunrise, sunset;  // what the slot on show (or both, fading) holds
  };
  // Daylight ramps 252 to 300 s and 702 to 750 s.
  for (Case c : {Case{100, 3, true, 0, true, false, false, false}, Case{450, 1, true, 0, false, true, false, false},
                 Case{276, 0, true, 1, false, false, true, false}, Case{725, 2, true, 1, false, false, false, true},
                 Case{60, 3, true, 0, true, false, false, false}}) {
    SCOPED_TRACE(c.t);
    made.clock->_timeOfDay = c.t;
    Step();
    const Material& m = *dome.GetComponent<MeshRenderer>()->material();
    EXPECT_EQ(dome.currentCycle, c.cycle);
    EXPECT_EQ(dome.isPaused, c.paused);
    EXPECT_NEAR(m.GetFloat("_Blend"), c.blend, 0.01f);
    const char* shown = c.blend < 0.5f ? "_Texture01" : "_Texture02";
    EXPECT_EQ(shows(m, shown, dome.nightTime), c.night);
    EXPECT_EQ(shows(m, shown, dome.dayTime), c.day);
    EXPECT_EQ(shows(m, shown, dome.sunRise), c.sunrise);
    EXPECT_EQ(shows(m, shown, dome.sunSet), c.sunset);
  }
  // Running on, the two stay together: from 690 s the dome fades into sunset at 702 s.
  made.clock->_timeOfDay = 690;
  Step();
  RunFor(20);
  EXPECT_EQ(dome.currentCycle, 2);
  EXPECT_GT(dome.GetComponent<MeshRenderer>()->material()->GetFloat("_Blend"), 0.3f);
}

TEST(SkyTexturesTest, EachPhaseHasItsLook) {
  auto brightness = [](const TexturePtr& t, float u, float v) {
    const Color c = t->Sample(u, v);
    return c.r + c.g + c.b;
  };
  const TexturePtr night = SkyTextures::Night(7), day = SkyTextures::Day(7);
  const TexturePtr rise = SkyTextures::Sunrise(7), set = SkyTextures::Sunset(7);
  EXPECT_LT(brightness(night, 0.5f, 0.9f) * 4, brightness(day, 0.5f, 0.9f));
  // Stars: a few bright pixels in a dark sky.
  int stars = 0;
  for (int y = 0; y < night->height(); ++y)
    for (int x = 0; x < night->width(); ++x) stars += night->GetPixel(x, y).r > 0.5f;
  EXPECT_GT(stars, 20);
  EXPECT_LT(stars, night->width() * night->height() / 20);
  // The glow sits low in the east at sunrise and in the west at sunset.
  EXPECT_GT(rise->Sample(0.25f, 0.05f).r, rise->Sample(0.75f, 0.05f).r + 0.2f);
  EXPECT_GT(set->Sample(0.75f, 0.05f).r, set->Sample(0.25f, 0.05f).r + 0.2f);
  EXPECT_GT(set->Sample(0.75f, 0.05f).r, set->Sample(0.75f, 0.05f).b);
  // The background layout puts the horizon halfway up and the zenith at the top.
  const TexturePtr pano = SkyTextures::Day(7, SkyTextures::Mapping::Panorama);
  EXPECT_NEAR(pano->Sample(0.5f, 0.25f).b, pano->Sample(0.5f, 0.5f).b, 0.02f) << "below the horizon: horizon colour";
  EXPECT_GT(pano->Sample(0.5f, 0.5f).r, pano->Sample(0.5f, 0.99f).r + 0.2f) << "paler at the horizon";
  const TexturePtr panoRise = SkyTextures::Sunrise(7, SkyTextures::Mapping::Panorama);
  EXPECT_GT(panoRise->Sample(0.75f, 0.52f).r, panoRise->Sample(0.25f, 0.52f).r + 0.2f) << "east at 0.75";
  // The same seed gives the same sky.
  EXPECT_EQ(SkyTextures::Night(7)->pixels(), night->pixels());
  EXPECT_NE(SkyTextures::Night(8)->pixels(), night->pixels());
}

}  // namespace
}  // namespace tv
