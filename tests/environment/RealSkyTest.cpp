// The sky dome's own four-phase cycle, its texture and colour per phase, and the
// sky camera behind the main camera.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EnvironmentFixture.h"
#include "environment/RealSky.h"
#include "environment/SkyDomeView.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace tv {
namespace {

// Takes a sky dome through its sunrise, day, sunset and night cycle in simulated time and reads
// back the material, the light's colour and the cameras. MakeSky builds the dome, switches it on
// and points dome and tinted at the newest one, so it has to run before material(), Slot() or a
// check on the light. RunTo then moves the game clock into a chosen fade or hold, where the state
// is compared. The camera tests check which view has the sky behind it and how it passes from one
// view to another.
class RealSkyTest : public test::EnvironmentFixture {
 protected:
  static std::vector<TexturePtr> Textures(const std::string& phase) {
    return {Texture::Solid(Color::white(), phase + " a"), Texture::Solid(Color::white(), phase + " b")};
  }

  // A startPhase of 1 begins at night and fades into sunrise, 0 begins by day and fades into
  // sunset, and 5 picks no textures. The object stays inactive until its fields are set, because
  // switching it on already makes the sky camera when mainCamera is given.
  RealSky& MakeSky(int startPhase, Camera* mainCamera = nullptr) {
    SceneObject& light = scene().CreateObject("light");
    tinted = &light.AddComponent<Light>();
    dome = &scene().CreateObject("dome", nullptr, false);
    dome->transform().position({5, 0, 7});
    dome->AddComponent<MeshRenderer>().sharedMaterial(std::make_shared<Material>("SkyDome"));
    RealSky& s = dome->AddComponent<RealSky>();
    s.sunRise = Textures("sunrise");
    s.dayTime = Textures("day");
    s.sunSet = Textures("sunset");
    s.nightTime = Textures("night");
    s.sunRiseColour = Color(1, 0.5f, 0.3f, 1);
    s.dayTimeColour = Color(1, 1, 0.9f, 1);
    s.sunSetColour = Color(0.9f, 0.3f, 0.1f, 1);
    s.nightTimeColour = Color(0.1f, 0.1f, 0.3f, 1);
    s.skySpeed = 2;
    s.lightSource = &light;
    s.timeOfDay = startPhase;
    s.mainCamera = mainCamera;
    dome->SetActive(true);
    return s;
  }
  Material& material() { return *dome->GetComponent<MeshRenderer>()->material(); }
  // Cuts the two-character ending that Textures adds, so "night b" gives "night" and a check holds
  // whichever texture of the phase was picked.
  std::string Slot(const char* property) {
    TexturePtr t = material().GetTexture(property);
    return t ? t->name().substr(0, t->name().size() - 2) : "(none)";
  }
  // Takes an absolute game time, not a length, and does nothing once that time has passed. It can
  // overshoot by less than one step: from 0, a target of 119.9 ends at 120. The clock has to be
  // moving or the loop never ends.
  void RunTo(float seconds) {
    while (time().time < seconds) Step(1, 0.125f);
  }

  SceneObject* dome = nullptr;
  Light* tinted = nullptr;
};

TEST_F(RealSkyTest, OneFullCycleFromNightThroughSunriseDaySunsetAndBack) {
  RealSky& s = MakeSky(1);
  struct Sample {
    float at;            // s of game time
    int cycle;
    const char* slot1;
    const char* slot2;
    float blend;         // -1: fading, checked for direction only
    Color light;
  };
  // The holds begin at 20, 50, 80 and 110 s, so each sample sits about 5 s into one. Night and day
  // go into the first slot, sunrise and sunset into the second. One slot is reloaded per phase
  // while the other is still showing, which is why the blend runs up to 1 and then back to 0.
  const Sample samples[] = {
      {25, 0, "night", "sunrise", 1, s.sunRiseColour},   // sunrise holds at the second slot
      {55, 1, "day", "sunrise", 0, s.dayTimeColour},     // day loaded into the first slot, faded back to it
      {85, 2, "day", "sunset", 1, s.sunSetColour},
      {115, 3, "night", "sunset", 0, s.nightTimeColour},
      {145, 0, "night", "sunrise", 1, s.sunRiseColour},  // after a full day: sunrise again, not sunset
  };
  Step(1, 0.125f);  // the starting textures are chosen before the first frame
  EXPECT_EQ(s.currentCycle, 0);
  EXPECT_EQ(Slot("_Texture01"), "night");
  EXPECT_EQ(Slot("_Texture02"), "sunrise");
  RunTo(10);
  EXPECT_NEAR(material().GetFloat("_Blend"), 0.5f, 0.01f) << "halfway from night to sunrise";
  for (const Sample& k : samples) {
    RunTo(k.at);
    EXPECT_EQ(s.currentCycle, k.cycle) << "at " << k.at;
    EXPECT_EQ(Slot("_Texture01"), k.slot1) << "at " << k.at;
    EXPECT_EQ(Slot("_Texture02"), k.slot2) << "at " << k.at;
    EXPECT_TRUE(s.isPaused) << "holding at " << k.at;
    // Each phase's extra frame shifts the fade by one frame (here 1/160 of a fade).
    EXPECT_NEAR(material().GetFloat("_Blend"), k.blend, 0.03f) << "at " << k.at;
    EXPECT_NEAR(tinted->color.r, k.light.r, 0.03f) << "at " << k.at;
    EXPECT_NEAR(tinted->color.b, k.light.b, 0.03f) << "at " << k.at;
  }
}

TEST_F(RealSkyTest, TheCycleTakesFourFadesAndFourHoldsPlusAFramePerPhase) {
  RealSky& s = MakeSky(1);
  // Sunrise comes back at 4 × 20 + 2 × 10 + 10 + 10 = 120 s plus four frames.
  RunTo(119.9f);
  EXPECT_EQ(s.currentCycle, 3);
  // The run above stopped at 120 s with night still holding. Four extra frames of 0.125 s put
  // sunrise at about 120.5 s, and the fifth is one to spare.
  RunTo(120.0f + 5 * 0.125f);
  EXPECT_EQ(s.currentCycle, 0);
  EXPECT_FALSE(s.isPaused);
}

TEST_F(RealSkyTest, AHoldFreezesTheBlendAndColourWhileTheDomeTurns) {
  RealSky& s = MakeSky(1);
  RunTo(22);
  ASSERT_TRUE(s.isPaused);
  const float blend = material().GetFloat("_Blend"), counter = s.counter;
  const Color light = tinted->color;
  const float yaw = dome->transform().eulerAngles().y;
  RunTo(28);
  EXPECT_EQ(material().GetFloat("_Blend"), blend);
  EXPECT_EQ(s.counter, counter);
  EXPECT_EQ(tinted->color, light);
  // The dome turns 2 degrees per second for 6 s, which is 12 degrees. One step turns it 0.25
  // degrees, within the tolerance.
  EXPECT_NEAR(dome->transform().eulerAngles().y - yaw, 2 * 6, 0.3f);
}

TEST_F(RealSkyTest, StartingByDayHeadsForSunset) {
  RealSky& s = MakeSky(0);
  Step(1, 0.125f);
  EXPECT_EQ(s.currentCycle, 2);
  EXPECT_EQ(Slot("_Texture01"), "day");
  EXPECT_EQ(Slot("_Texture02"), "sunset");
  // Sunset fades in until 20 s and holds until 30 s, so at 35 s the fade to night is under way and
  // night has replaced day in the first slot.
  RunTo(35);
  EXPECT_EQ(s.currentCycle, 3);
  EXPECT_EQ(Slot("_Texture01"), "night");
}

TEST_F(RealSkyTest, AnyOtherStartLeavesTheMaterialAsSet) {
  RealSky& s = MakeSky(5);
  Step(1, 0.125f);
  EXPECT_EQ(Slot("_Texture01"), "(none)");
  EXPECT_EQ(s.currentCycle, 0);
}

TEST_F(RealSkyTest, PhasesDrawTheirTextureFromTheWholeList) {
  RealSky& s = MakeSky(1);
  s.fadeDuration = 0.5f;
  s.dayDuration = s.nightDuration = s.sunRiseSetDuration = 0.25f;
  // A cycle now takes 4 × 0.5 + 4 × 0.25 = 3 s plus four extra frames, 3.5 s in all. The 400 steps
  // last 50 s, about 14 cycles, which gives each name many chances to be drawn.
  std::vector<std::string> seen;
  for (int i = 0; i < 400; ++i) {
    Step(1, 0.125f);
    if (TexturePtr t = material().GetTexture("_Texture01")) seen.push_back(t->name());
  }
  for (const char* name : {"night a", "night b", "day a", "day b"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;
}

TEST_F(RealSkyTest, SkyCameraDrawsOnlyTheDomeBehindTheMainCamera) {
  SceneObject& camObject = scene().CreateObject("Main Camera");
  Camera& main = camObject.AddComponent<Camera>();
  MakeSky(1, &main);
  EXPECT_EQ(dome->layer(), Layers::SkyDome);
  SceneObject* skyCam = scene().Find("SkyboxCamera");
  ASSERT_NE(skyCam, nullptr);
  const Camera& cam = *skyCam->GetComponent<Camera>();
  // The lowest depth draws first. The main camera then clears depth alone, so the sky stays behind
  // what it draws; clearing colour as well would wipe the sky out.
  EXPECT_EQ(cam.depth, -10);
  EXPECT_EQ(cam.clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(cam.cullingMask, Layers::Mask(Layers::SkyDome));
  EXPECT_EQ(skyCam->transform().position(), Vector3(5, 0, 7));
  EXPECT_EQ(main.cullingMask, Layers::Everything & ~Layers::Mask(Layers::SkyDome)) << "all it drew but the dome";
  EXPECT_EQ(main.clearFlags, CameraClearFlags::Depth);
  ASSERT_EQ(rw.CamerasByDepth().front(), &cam);

  camObject.transform().eulerAngles({10, 40, 0});
  Step();
  const Quaternion a = skyCam->transform().rotation(), b = camObject.transform().rotation();
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1, 1e-5f);
}

TEST_F(RealSkyTest, TheSkyCameraFollowsTheViewItIsHandedToAndRestsWithoutOne) {
  SceneObject& chaseObject = scene().CreateObject("Chase");
  Camera& chase = chaseObject.AddComponent<Camera>();
  SceneObject& driverObject = scene().CreateObject("Driver");
  Camera& driver = driverObject.AddComponent<Camera>();
  driver.cullingMask = Layers::Everything & ~Layers::Mask(Layers::OutsideViews);
  driver.fieldOfView = 65;
  RealSky& s = MakeSky(1);
  s.SetMainCamera(chase);
  SceneObject* skyCam = scene().Find("SkyboxCamera");
  ASSERT_NE(skyCam, nullptr);
  s.SetMainCamera(driver);
  EXPECT_EQ(driver.cullingMask, Layers::Everything & ~Layers::Mask(Layers::OutsideViews) & ~Layers::Mask(Layers::SkyDome));
  EXPECT_EQ(driver.clearFlags, CameraClearFlags::Depth);
  driverObject.transform().eulerAngles({0, 90, 0});
  Step();
  EXPECT_NEAR(std::abs(Quaternion::Dot(skyCam->transform().rotation(), driverObject.transform().rotation())), 1, 1e-5f);
  EXPECT_FLOAT_EQ(skyCam->GetComponent<Camera>()->fieldOfView, 65) << "the same view as the driver's";
  // Releasing counts only for the camera that has the sky now. Otherwise a view that goes off
  // after its successor came on would take the sky away from it.
  s.ReleaseMainCamera(chase);  // no longer the view: nothing changes
  EXPECT_TRUE(skyCam->activeSelf());
  s.ReleaseMainCamera(driver);
  EXPECT_FALSE(skyCam->activeSelf()) << "no pass behind no view";
  EXPECT_FALSE(dome->GetComponent<MeshRenderer>()->enabled()) << "nor a dome for other cameras";
  s.SetMainCamera(chase);
  EXPECT_TRUE(skyCam->activeSelf());
  EXPECT_TRUE(dome->GetComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(scene().FindObjectsOfType<Camera>().size(), 3u) << "one sky camera, handed on";
}

// Views hand the sky on as they come and go; one left on when another goes gets it back.
TEST_F(RealSkyTest, ViewsTakeTheSkyAsTheyComeOnAndGiveItBackAsTheyGo) {
  RealSky& s = MakeSky(1);
  // Made inactive so that depth is set before the view comes on. The sky changes hands inside
  // SetActive, so the checks need no step between them.
  auto view = [&](const char* name, float depth) -> Camera& {
    SceneObject& o = scene().CreateObject(name, nullptr, false);
    Camera& c = o.AddComponent<Camera>();
    c.depth = depth;
    o.AddComponent<SkyDomeView>();
    return c;
  };
  Camera& chase = view("Chase", 0);
  Camera& free = view("Free", 10);
  chase.gameObject().SetActive(true);
  EXPECT_EQ(s.mainCamera.get(), &chase);
  free.gameObject().SetActive(true);
  EXPECT_EQ(s.mainCamera.get(), &free) << "the view switched on last";
  free.gameObject().SetActive(false);
  EXPECT_EQ(s.mainCamera.get(), &chase) << "the view still on has the sky again";
  ASSERT_TRUE(s.skyCamera);
  EXPECT_TRUE(s.skyCamera->activeSelf());
  chase.gameObject().SetActive(false);
  EXPECT_FALSE(s.mainCamera);
  EXPECT_FALSE(s.skyCamera->activeSelf());
}

// Started part-way, the dome is where its cycle would have brought it by then.
TEST_F(RealSkyTest, StartedPartWayItIsWhereTheCycleWouldBe) {
  // In a fade back to the first slot the blend falls from 1: at 40 s, 10 s into the fade from
  // sunrise to day, it is 1 - 10 / 20 = 0.5. The last case runs past the 120 s cycle and wraps to
  // 25 s.
  struct Case {
    float at;  // s past the start of the night-into-sunrise fade
    int cycle;
    const char *slot1, *slot2;
    bool paused;
    float blend;
  };
  // Fades of 20 s, holds of 10 s: sunrise holds from 20 s, day from 50 s, sunset from 80 s, night from 110 s.
  for (Case c : {Case{5, 0, "night", "sunrise", false, 0.25f}, Case{25, 0, "night", "sunrise", true, 1},
                 Case{40, 1, "day", "sunrise", false, 0.5f}, Case{55, 1, "day", "sunrise", true, 0},
                 Case{85, 2, "day", "sunset", true, 1}, Case{115, 3, "night", "sunset", true, 0},
                 Case{120 + 25, 0, "night", "sunrise", true, 1}}) {
    SCOPED_TRACE(c.at);
    RealSky& s = MakeSky(0);  // by day: StartAt overrides the start
    Step(1, 0.125f);
    s.StartAt(c.at);
    // Long enough for the new state to reach the material, yet it moves a 20 s fade by just
    // 0.000005.
    Step(1, 0.0001f);
    EXPECT_EQ(s.currentCycle, c.cycle);
    EXPECT_EQ(Slot("_Texture01"), c.slot1);
    EXPECT_EQ(Slot("_Texture02"), c.slot2);
    EXPECT_EQ(s.isPaused, c.paused);
    EXPECT_NEAR(material().GetFloat("_Blend"), c.blend, 0.01f);
    scene().Destroy(*dome);
    Step();
  }
  // It then runs on from there: from a sunset hold (80 to 90 s) into the fade to night.
  RealSky& s = MakeSky(1);
  Step(1, 0.125f);
  s.StartAt(85);
  // The cases above have already moved the clock and RunTo wants an absolute time, so the 6 s are
  // added to the present one. They end at 91 s of the cycle, 1 s into the fade, with the blend
  // near 1 - 1 / 20 = 0.95.
  const float start = time().time;
  RunTo(start + 6);
  EXPECT_EQ(s.currentCycle, 3);
  EXPECT_FALSE(s.isPaused);
  EXPECT_GT(material().GetFloat("_Blend"), 0.85f) << "just into the fade from sunset to night";
}

// The scene does hold a camera called "Main Camera", but the sky was not given it. It must not go
// looking for one, nor touch that camera's mask or clear flags.
TEST_F(RealSkyTest, WithoutAMainCameraNoSkyCameraIsMade) {
  SceneObject& camObject = scene().CreateObject("Main Camera");
  Camera& main = camObject.AddComponent<Camera>();
  MakeSky(1);
  Step();
  EXPECT_EQ(scene().Find("SkyboxCamera"), nullptr);
  EXPECT_EQ(dome->layer(), 0);
  EXPECT_EQ(main.cullingMask, Layers::Everything);
  EXPECT_EQ(main.clearFlags, CameraClearFlags::Skybox);
}

TEST_F(RealSkyTest, AFadeOfNoLengthIsRefused) {
  SceneObject& o = scene().CreateObject("dome", nullptr, false);
  o.AddComponent<MeshRenderer>().sharedMaterial(std::make_shared<Material>("SkyDome"));
  RealSky& s = o.AddComponent<RealSky>();
  s.fadeDuration = 0;
  o.SetActive(true);
  Step(10);
  EXPECT_TRUE(Log::ContainsSince(logMark_, "fadeDuration"));
  EXPECT_FALSE(std::isnan(o.GetComponent<MeshRenderer>()->material()->GetFloat("_Blend")));
}

}  // namespace
}  // namespace tv
