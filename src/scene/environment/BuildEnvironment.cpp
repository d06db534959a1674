#include "scene/environment/BuildEnvironment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "environment/GameTime.h"
#include "environment/LightController.h"
#include "environment/NightObject.h"
#include "environment/RainLook.h"
#include "environment/RealSky.h"
#include "environment/SkyDomeInStep.h"
#include "environment/Sun.h"
#include "environment/WeatherParticleToCar.h"
#include "platform/base/math/Mathf.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"
#include "scene/environment/SkyTextures.h"

namespace tv {

namespace {

// A hemisphere seen from inside, with a short skirt below the horizon so no gap
// shows when the camera sits above the ground. v is the elevation (0 horizon, 1 zenith).
MeshPtr SkyDomeMesh(float radius, int rings = 12, int segments = 32) {
  auto m = std::make_shared<Mesh>("SkyDome");
  // The rings spread evenly over the 100 degrees from -10 to 90. With 12 rings the step is about
  // 8.3 degrees, so ring 0 lies at -10, ring 1 at -1.7 and ring 12 at the zenith.
  const float skirt = -10.0f * Mathf::Deg2Rad;
  for (int r = 0; r <= rings; ++r) {
    const float elevation = skirt + (Mathf::PI * 0.5f - skirt) * static_cast<float>(r) / static_cast<float>(rings);
    // Runs to `segments` inclusive: the last column repeats the first one's positions with u 1
    // instead of 0, otherwise the final strip would squeeze the whole texture backwards.
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      // theta 0 points along +z and a quarter turn along +x, which puts u 0.25 at +x, the east of
      // the Dome texture layout.
      const Vector3 n{std::cos(elevation) * std::sin(theta), std::sin(elevation), std::cos(elevation) * std::cos(theta)};
      m->vertices.push_back(n * radius);
      m->normals.push_back(n * -1.0f);
      // Clamping v gives the skirt the horizon's colour, since elevations below 0 all map to 0.
      m->uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                       Mathf::Clamp01(elevation / (Mathf::PI * 0.5f))});
    }
  }
  std::vector<uint32_t> tris;
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // a and b are neighbours on one ring, c and d the ones above them. With 32 segments a row
      // holds 33 vertices, so r 1, s 0 gives 33, 34, 66 and 67.
      const uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      // Wound to face the centre.
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  m->SetTriangles(std::move(tris));
  m->RecalculateBounds();
  return m;
}

// Pass `active` false when components need their fields set before they wake; the caller must then
// call SetActive(true) itself.
SceneObject& Child(Scene& scene, const char* name, Transform* parent, bool active = true) {
  return scene.CreateObject(name, parent, active);
}

}  // namespace

GameTime& BuildGameClock(Scene& scene, const EnvironmentSettings& s, Transform* parent, EnvironmentObjects& out) {
  RenderWorld* rw = scene.engine().service<RenderWorld>();

  // The sky background: night at "_Blend" 0, day at 1; the clock writes the glows.
  out.skyMaterial = std::make_shared<Material>("Sky", "Sky");
  out.skyMaterial->SetTexture("_Texture01", SkyTextures::Night(s.skySeed, SkyTextures::Mapping::Panorama, 1024, 512));
  out.skyMaterial->SetTexture("_Texture02", SkyTextures::Day(s.skySeed, SkyTextures::Mapping::Panorama, 512, 128));
  if (rw) rw->settings().skybox = out.skyMaterial;

  SceneObject& sunObject = Child(scene, "Sun", parent);
  sunObject.transform().eulerAngles({s.sunPitch, s.sunYaw, 0});
  Light& sun = sunObject.AddComponent<Light>();
  sun.type = LightType::Directional;
  sun.color = s.sunColor;
  sun.shadows = LightShadows::Hard;
  sunObject.AddComponent<Sun>();
  out.sun = &sun;
  if (rw) rw->settings().sun = &sun;

  // Day: a touch of warmth and contrast; night: bluer and less saturated.
  PostProcessVolume& day = Child(scene, "DayPP", parent).AddComponent<PostProcessVolume>();
  day.profileName = "Day";
  day.profile.contrast = 1.05f;
  day.profile.saturation = 1.05f;
  day.profile.bloom = 0.1f;
  PostProcessVolume& night = Child(scene, "NightPP", parent).AddComponent<PostProcessVolume>();
  night.profileName = "Night";
  night.profile.exposure = 0;  // no darkening: lamps and beams carry the picture, the road stays readable
  night.profile.saturation = 0.8f;
  night.profile.tint = Color(0.9f, 0.93f, 1.0f, 1);
  night.profile.bloom = 0.35f;
  night.profile.vignette = 0.25f;
  out.dayPP = &day;
  out.nightPP = &night;

  // The clock wakes only once its fields are set.
  SceneObject& manager = Child(scene, "timeManager", parent, false);
  GameTime& clock = manager.AddComponent<GameTime>();
  clock.dayCycleInMinutes = s.dayCycleInMinutes;
  clock.skyboxBlendModifier = s.skyboxBlendModifier;
  clock.sunLight = &sunObject;
  clock.dayPP = &day;
  clock.nightPP = &night;
  clock._timeOfDay = s.startTimeOfDay;
  GameTime::timeOfDay = s.startTimeOfDay;
  manager.SetActive(true);
  out.clock = &clock;
  return clock;
}

namespace {

struct DomeTextures {
  std::vector<TexturePtr> night, sunrise, day, sunset;
};

// Two of each phase. They are made once per process: every run start reloads the
// scene, and drawing them anew would add to each load.
DomeTextures DomeTexturesFor(uint32_t skySeed) {
  static std::mutex mutex;
  static std::map<uint32_t, DomeTextures> made;
  std::lock_guard lock(mutex);
  DomeTextures& t = made[skySeed];
  if (t.night.empty())
    for (uint32_t i = 0; i < 2; ++i) {
      const uint32_t seed = skySeed + i * 101;
      // Wide enough that stars and clouds stay sharp across a 60-degree view.
      t.night.push_back(SkyTextures::Night(seed, SkyTextures::Mapping::Dome, 1024, 256));
      t.sunrise.push_back(SkyTextures::Sunrise(seed, SkyTextures::Mapping::Dome, 512, 128));
      t.day.push_back(SkyTextures::Day(seed, SkyTextures::Mapping::Dome, 1024, 256));
      t.sunset.push_back(SkyTextures::Sunset(seed, SkyTextures::Mapping::Dome, 512, 128));
    }
  return t;
}

// The dome's phases under rain cloud, two of each like the dome's own lists.
struct OvercastTextures {
  std::vector<TexturePtr> night, sunrise, day, sunset;
};
const OvercastTextures& OvercastTexturesFor(uint32_t skySeed) {
  static std::mutex mutex;
  static std::map<uint32_t, OvercastTextures> made;
  std::lock_guard lock(mutex);
  OvercastTextures& t = made[skySeed];
  using SkyTextures::Phase;
  if (t.night.empty())
    for (uint32_t i = 0; i < 2; ++i) {
      const uint32_t seed = skySeed + i * 101;
      const auto dome = SkyTextures::Mapping::Dome;
      t.night.push_back(SkyTextures::Overcast(Phase::Night, seed, dome, 256, 64));
      t.sunrise.push_back(SkyTextures::Overcast(Phase::Sunrise, seed, dome, 512, 128));
      t.day.push_back(SkyTextures::Overcast(Phase::Day, seed, dome, 512, 128));
      t.sunset.push_back(SkyTextures::Overcast(Phase::Sunset, seed, dome, 512, 128));
    }
  return t;
}

// A dome day as long as the clock's, its phases where the clock's light changes: the
// two fades and the hold of sunrise fill the morning's daylight ramp, those of sunset
// the evening's. The clock's day marks are read before its first frame, as fractions.
void KeepDomeInStep(RealSky& sky, GameTime& clock, const EnvironmentSettings& s) {
  const float day = s.dayCycleInMinutes * 60;
  const float ramp = s.skyboxBlendModifier > 0 ? day / s.skyboxBlendModifier : 0;
  const float dawn = clock.dayStarts * day, dusk = clock.nightStarts * day;
  const float dayHold = dusk - dawn - ramp, nightHold = day - dayHold - 2 * ramp;
  if (!(ramp > 0) || !(dayHold > 0) || !(nightHold > 0)) return;  // the dome keeps its own pace
  sky.fadeDuration = 0.4f * ramp;
  sky.sunRiseSetDuration = 0.2f * ramp;
  sky.dayDuration = dayHold;
  sky.nightDuration = nightHold;
  auto& step = sky.gameObject().AddComponent<SkyDomeInStep>();
  step.clock = &clock;
  step.dome = &sky;
  step.dawn = dawn;
}

}  // namespace

RealSky& BuildSkyDome(Scene& scene, const EnvironmentSettings& s, Camera* mainCamera, Light* tinted,
                      Transform* parent) {
  SceneObject& o = Child(scene, "SkyDome", parent, false);
  o.AddComponent<MeshFilter>().sharedMesh = SkyDomeMesh(s.skyDomeRadius);
  MeshRenderer& r = o.AddComponent<MeshRenderer>();
  r.sharedMaterial(std::make_shared<Material>("SkyDome", "SkyDome"));
  r.castShadows = false;
  r.receiveShadows = false;
  // Without a camera to draw it behind yet, only a view handing itself over (a run's)
  // shows it: the menus' cameras would otherwise draw it too.
  o.layer(Layers::SkyDome);
  r.enabled(mainCamera != nullptr);
  RealSky& sky = o.AddComponent<RealSky>();
  const DomeTextures textures = DomeTexturesFor(s.skySeed);
  sky.nightTime = textures.night;
  sky.sunRise = textures.sunrise;
  sky.dayTime = textures.day;
  sky.sunSet = textures.sunset;
  sky.sunRiseColour = Color(1, 0.75f, 0.55f, 1);
  sky.dayTimeColour = Color(1, 0.97f, 0.9f, 1);
  sky.sunSetColour = Color(1, 0.55f, 0.35f, 1);
  sky.nightTimeColour = Color(0.35f, 0.42f, 0.65f, 1);
  sky.skySpeed = s.skySpeed;
  sky.timeOfDay = NightObject::IsNight(s.startTimeOfDay) ? 1 : 0;
  if (tinted) sky.lightSource = &tinted->gameObject();
  sky.mainCamera = mainCamera;
  if (mainCamera) {
    // The dome has to fit inside the sky camera's view.
    mainCamera->farClipPlane = std::max(mainCamera->farClipPlane, s.skyDomeRadius * 1.1f);
  }
  if (s.skyDomeInStep && GameTime::obj) KeepDomeInStep(sky, *GameTime::obj, s);
  o.SetActive(true);
  return sky;
}

NightObject& BuildStreetLamp(Scene& scene, Vector3 base, float height, Color glow, Transform* parent) {
  // Every lamp of a height and glow shares its meshes and materials, so a street's
  // lamps are drawn together rather than one by one.
  struct Shared {
    MeshPtr post, arm, head;
    MaterialPtr metal, lit;
  };
  static std::mutex mutex;
  static std::map<std::array<float, 4>, Shared> kinds;
  Shared parts;
  {
    std::lock_guard lock(mutex);
    Shared& k = kinds[{height, glow.r, glow.g, glow.b}];
    if (!k.post) {
      k.post = Meshes::Cylinder(0.09f, height, 10);
      k.arm = Meshes::Box({1.3f, 0.12f, 0.25f});
      k.head = Meshes::Sphere(0.28f, 8, 12);
      k.metal = std::make_shared<Material>("Standard", "Lamp pole");
      k.metal->color(Color(0.3f, 0.32f, 0.35f, 1));
      k.lit = std::make_shared<Material>("Emissive", "Lamp glow");
      k.lit->SetColor("_Color", glow);
      k.lit->SetColor("_EmissionColor", glow);
      k.lit->SetFloat("_Intensity", 1.0f);  // warm, not burnt to white
    }
    parts = k;
  }
  SceneObject& pole = Child(scene, "StreetLamp", parent);
  pole.transform().position(base);
  SceneObject& post = Child(scene, "Pole", &pole.transform());
  post.transform().localPosition({0, height * 0.5f, 0});
  post.AddComponent<MeshFilter>().sharedMesh = parts.post;
  post.AddComponent<MeshRenderer>().sharedMaterial(parts.metal);
  SceneObject& arm = Child(scene, "Arm", &pole.transform());
  arm.transform().localPosition({0.6f, height, 0});
  arm.AddComponent<MeshFilter>().sharedMesh = parts.arm;
  arm.AddComponent<MeshRenderer>().sharedMaterial(parts.metal);

  SceneObject& head = Child(scene, "Glow", &pole.transform());
  head.transform().localPosition({1.1f, height - 0.15f, 0});
  head.AddComponent<MeshFilter>().sharedMesh = parts.head;
  head.AddComponent<MeshRenderer>().sharedMaterial(parts.lit);
  auto& glare = head.AddComponent<LensFlare>();
  glare.color = glow;
  glare.size = 3;
  glare.brightness = 0.5f;  // over the head's own glow, which stays warm
  return head.AddComponent<NightObject>();
}

LightController& BuildLitWindows(Scene& scene, const std::vector<WindowRow>& rows, Color off, Color on,
                                 Transform* parent) {
  SceneObject& o = Child(scene, "LitWindows", parent, false);
  // One shared material: the controller tints every window at once.
  auto glass = std::make_shared<Material>("Flare", "Window light");
  glass->SetColor("_Color", Color::white());
  auto quad = Meshes::Quad(1, 1);
  for (const WindowRow& row : rows)
    for (int i = 0; i < row.count; ++i) {
      SceneObject& w = Child(scene, "Window", &o.transform());
      // World positions, unaffected by the parent's place. Six windows at the default 3 m step
      // span 15 m between the first and last centres; a count of 0 makes none.
      w.transform().position(row.start + row.step * static_cast<float>(i));
      w.transform().eulerAngles({0, row.yaw, 0});
      // The shared quad is 1 by 1 m, so the scale is the window's size in metres.
      w.transform().localScale({row.size.x, row.size.y, 1});
      w.AddComponent<MeshFilter>().sharedMesh = quad;
      MeshRenderer& r = w.AddComponent<MeshRenderer>();
      r.sharedMaterial(glass);
      r.castShadows = false;
    }
  LightController& lc = o.AddComponent<LightController>();
  // Read once, here: a clock has to exist before the windows are built.
  lc.gameTimeScript = GameTime::obj;
  lc.lightsOff = off;
  lc.lightsOn = on;
  lc.lightMaterials = {glass};
  o.SetActive(true);
  return lc;
}

WeatherParticleToCar& BuildRain(Scene& scene, float rate, Transform* parent, std::vector<MaterialPtr> wetMaterials) {
  SceneObject& o = Child(scene, "Rain", parent, false);
  o.layer(Layers::Weather);  // a map seen from above would show a cloud of drops
  ParticleSystem& ps = o.AddComponent<ParticleSystem>();
  ps.emissionRate = rate;
  // Showers of drops start in a box above and around the car and fall at a drop's
  // steady speed, slanted a little by the wind; each is drawn as a streak along its
  // motion past the camera, so the faster the car the longer and flatter they get.
  // Long enough that at speed the car meets showers born far in front of it as they
  // reach the road (the effect leads the car by its speed; the box is not turned).
  ps.emitOffset = {0, 10, 0};
  ps.emitBox = {18, 2, 44};
  ps.dropsPerParticle = 170;
  ps.clusterBox = {8, 8, 8};
  ps.startLifetime = 0.9f;  // s: a shower's middle reaches the road, none falls through it
  ps.startSpeed = 0;
  ps.startVelocity = {1.2f, -10, 0};
  ps.gravity = {0, 0, 0};
  ps.spread = 0;
  ps.fadeIn = 0.12f;
  ps.look = ParticleLook::Streak;
  ps.startSize = 0.35f;  // m: the shortest streak
  ps.streakShutter = 0.05f;
  ps.streakMaxLength = 3;
  ps.streakPixels = 1.6f;
  ps.maxParticles = 200;
  ps.startColor = Color(0.82f, 0.86f, 0.94f, 0.5f);
  ps.material = std::make_shared<Material>("Particle", "Rain drop");
  ps.material->SetColor("_TintColor", Color::white());
  WeatherParticleToCar& w = o.AddComponent<WeatherParticleToCar>();
  RainLook& look = o.AddComponent<RainLook>();
  look.wetMaterials = std::move(wetMaterials);
  const OvercastTextures& sky = OvercastTexturesFor(EnvironmentSettings{}.skySeed);
  look.overcastNight = sky.night;
  look.overcastSunRise = sky.sunrise;
  look.overcastDay = sky.day;
  look.overcastSunSet = sky.sunset;
  o.SetActive(true);
  return w;
}

EnvironmentObjects BuildEnvironment(Scene& scene, const EnvironmentSettings& s, Camera* mainCamera) {
  EnvironmentObjects out;
  SceneObject& root = scene.CreateObject("Environment");
  out.root = &root;
  Transform* parent = &root.transform();
  BuildGameClock(scene, s, parent, out);
  // out.sun was filled by BuildGameClock just above, so the dome tints the clock's own sun.
  if (s.skyDome) out.dome = &BuildSkyDome(scene, s, mainCamera, out.sun.get(), parent);
  for (const Vector3& base : s.streetLamps)
    out.lamps.emplace_back(&BuildStreetLamp(scene, base, s.lampHeight, s.lampColor, parent));
  if (!s.windows.empty()) out.windows = &BuildLitWindows(scene, s.windows, s.windowsOff, s.windowsOn, parent);
  if (s.rain) out.rain = &BuildRain(scene, s.rainRate, parent);
  return out;
}

}  // namespace tv
