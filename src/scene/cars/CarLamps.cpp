/*
 * Builds a car's lamps and hands each one to the controller that drives it. Materials come first,
 * because the lamp boxes and the controllers must share the same instance for a change of glow to
 * show. One pass per side then places the headlight, beam, tail lamp, reversing lamp and
 * indicators, using a lamp the body already carries or making a box for it. The dashboard lamps
 * and the tick follow, and the headlight colour is applied last, when everything it could touch is
 * in place.
 */
#include "scene/cars/CarLamps.h"

#include <memory>

#include "car/lights/BrakeLights.h"
#include "car/lights/LightButtons.h"
#include "car/lights/PlayerLight.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/Renderers.h"
#include "scene/kit/Kit.h"

namespace tv::scene {

namespace {

constexpr Color kAmber{1, 0.55f, 0.05f, 1};
constexpr Color kDashGlow{0.22f, 0.21f, 0.18f, 1};  // a warm white, well under full

// Adds a new flare on every call, so it is called once per lamp object. A brightness of 0 leaves
// the flare dark until a controller raises it; here only the headlights start with a level of
// their own.
LensFlare& Flare(SceneObject& o, Color c, float size, float brightness) {
  auto& f = o.AddComponent<LensFlare>();
  f.color = c;
  f.size = size;
  f.brightness = brightness;
  return f;
}

// The indicators' tick, made once for the process.
std::shared_ptr<const AudioClip> TickClip() {
  static const std::shared_ptr<const AudioClip> clip = MakeClickClip();
  return clip;
}

}  // namespace

// Returns a new material each time: lamps that must change together have to be given the same
// pointer, and lamps that must not need a call each. With intensity 0 the glow colour is stored
// but starts dark.
MaterialPtr LampMaterial(const char* name, Color base, Color glow, float intensity) {
  auto m = std::make_shared<Material>("Emissive", name);
  m->color(base);
  m->SetColor("_EmissionColor", glow);
  m->SetFloat("_Intensity", intensity);
  return m;
}

MaterialPtr HeadlightGlass() { return LampMaterial("Headlights", Color::white(), Color::white(), 1); }
MaterialPtr TailLightGlass() { return LampMaterial("TailLights", {0.45f, 0.03f, 0.02f, 1}, {0.9f, 0.05f, 0.03f, 1}, 0); }

CarLampParts BuildCarLamps(Scene& s, SceneObject& car, const LampPlaces& p, SceneObject& dashboard,
                           const LampBodies& bodies) {
  // The beam pointers returned here don't own anything: the lights belong to their scene objects,
  // so a caller may use them only as long as those objects live.
  CarLampParts out;
  Transform& root = car.transform();
  auto& lights = car.AddComponent<PlayerLight>();
  auto& rear = car.AddComponent<BrakeLights>();
  lights.brakelightsScript = rear;
  // The body's own glass wins, so that the controller drives the material already on the body's
  // lamps. If lamps are given without their glass, the new material made here is not put on them.
  lights.headlightMaterial = bodies.headlightGlass ? bodies.headlightGlass : HeadlightGlass();
  rear.brakeLights = bodies.tailGlass ? bodies.tailGlass : TailLightGlass();
  // The reversing and indicator glass glow faintly all the time (their flares do the
  // signalling); nothing switches them, so their level is fixed once when the car wakes.
  const MaterialPtr reverseGlass = LampMaterial("ReverseGlass", {0.75f, 0.75f, 0.72f, 1}, Color::white(), 0);
  const MaterialPtr indicatorGlass = LampMaterial("IndicatorGlass", {0.6f, 0.35f, 0.05f, 1}, kAmber, 0);
  SceneObject& glow = s.CreateObject("LampGlass", &root, false);  // woken once its materials are set
  glow.layer(Layers::PlayerCar);
  auto& glassGlow = glow.AddComponent<HeadlightsOn>();
  glassGlow.headlightsMaterials = {reverseGlass, indicatorGlass};
  glassGlow.intensityValue = 0.1f;
  glow.SetActive(true);

  SceneObject& heads = kit::Piece(s, Layers::PlayerCar, root, "Headlights", {});
  lights.highlight = heads;
  // Left goes first, so in each list filled below (lenses, beams, brake and reversing flares)
  // entry 0 is the left side and entry 1 the right.
  for (int side = -1; side <= 1; side += 2) {
    const bool left = side < 0;
    // With a half width of 0.9 m the lamp's centre is 0.62 m out, and its 0.36 m box runs from
    // 0.44 to 0.80 m.
    const float x = side * (p.halfWidth - 0.28f);
    SceneObject* given = left ? bodies.headL : bodies.headR;
    SceneObject& head =
        given ? *given : kit::Piece(s, Layers::PlayerCar, heads.transform(), left ? "HeadlightL" : "HeadlightR", {x, p.lampY, p.halfLength - 0.02f});
    if (!given) kit::DrawUnshadowed(head, Meshes::Box({0.36f, 0.12f, 0.08f}), lights.headlightMaterial);
    // The flare sits on the lamp itself. On a made lamp it hangs under the headlights' object and
    // goes off with it; on a lamp of the body it does not, and depends on the controller's list of
    // lenses.
    lights.frontLenses.emplace_back(Flare(head, Color::white(), 0.3f, lights.lightBrightness));
    // The beams hang under the headlights' object, which the light controller switches;
    // a lamp the body already carries only gives them their place.
    SceneObject& beam = given ? kit::Piece(s, Layers::PlayerCar, heads.transform(), left ? "BeamL" : "BeamR", {})
                              : kit::Piece(s, Layers::PlayerCar, head.transform(), "Beam", {0, 0, 0.05f});
    // The body's lamp may have another parent, so its place is carried over through world space.
    // This is done once: if that lamp moves on the car later, the beam stays where it was put.
    if (given) beam.transform().position(head.transform().TransformPoint({0, 0, 0.05f}));
    // From a lamp 0.6 m above a level road, 4 degrees down brings the middle of the beam to the
    // ground about 8.6 m ahead.
    beam.transform().localEulerAngles({4, 0, 0});  // a little down onto the road
    auto& light = beam.AddComponent<Light>();
    light.type = LightType::Spot;
    light.intensity = lights.beamIntensity;
    light.range = 40;
    light.spotAngle = 50;
    (left ? out.beamL : out.beamR) = &light;
    lights.playerHighlight.emplace_back(light);

    SceneObject* givenTail = left ? bodies.tailL : bodies.tailR;
    SceneObject& tail =
        givenTail ? *givenTail : kit::Piece(s, Layers::PlayerCar, root, left ? "TailLightL" : "TailLightR", {x, p.lampY, -p.halfLength + 0.02f});
    if (!givenTail) kit::DrawUnshadowed(tail, Meshes::Box({0.34f, 0.1f, 0.08f}), rear.brakeLights);
    rear.brakeFlares.emplace_back(Flare(tail, {1, 0.1f, 0.05f, 1}, 0.3f, 0));
    // Inboard of the tail lamp: at a half width of 0.9 m its centre is 0.36 m out and it ends at
    // 0.42 m, just short of the tail box that starts at 0.45 m.
    SceneObject& reverse =
        kit::Piece(s, Layers::PlayerCar, root, left ? "ReverseLightL" : "ReverseLightR", {x - side * 0.26f, p.lampY, -p.halfLength + 0.01f});
    kit::DrawUnshadowed(reverse, Meshes::Box({0.12f, 0.08f, 0.06f}), reverseGlass);
    rear.reverseFlares.emplace_back(Flare(reverse, Color::white(), 0.35f, 0));

    // Indicators at the corners, outside the lamps.
    const float cx = side * (p.halfWidth - 0.06f);
    SceneObject& front = kit::Piece(s, Layers::PlayerCar, root, left ? "IndicatorFL" : "IndicatorFR", {cx, p.lampY, p.halfLength - 0.04f});
    kit::DrawUnshadowed(front, Meshes::Box({0.1f, 0.08f, 0.08f}), indicatorGlass);
    SceneObject& back = kit::Piece(s, Layers::PlayerCar, root, left ? "IndicatorBL" : "IndicatorBR", {cx, p.lampY, -p.halfLength + 0.04f});
    kit::DrawUnshadowed(back, Meshes::Box({0.1f, 0.08f, 0.08f}), indicatorGlass);
    (left ? lights.FrontLeft : lights.FrontRight) = Flare(front, kAmber, 0.35f, 0);
    (left ? lights.BackLeft : lights.BackRight) = Flare(back, kAmber, 0.35f, 0);
  }

  // The dashboard: the speedometer's glow and the arrows and hazard lamp the driver sees.
  Transform& dash = dashboard.transform();
  // At night a soft, even backlight of the whole instrument panel, dim and near white,
  // not a bright coloured spot.
  lights.speedometerMaterial = LampMaterial("Speedometer", {0.05f, 0.05f, 0.05f, 1}, kDashGlow, 1);
  // The dial is a plate 2 mm thick with its top at 0.082 m; the lamps below are centred at 0.085 m
  // and stand out of it, so the plate doesn't hide them.
  SceneObject& dial = kit::Piece(s, Layers::PlayerCar, dash, "Speedometer", {-p.halfWidth * 0.44f, 0.081f, -0.1f});
  kit::DrawUnshadowed(dial, Meshes::Box({0.4f, 0.002f, 0.12f}), lights.speedometerMaterial);
  const MaterialPtr arrow = LampMaterial("IndicatorArrow", {0.1f, 0.6f, 0.1f, 1}, {0.2f, 1, 0.2f, 1}, 1);
  const MaterialPtr hazard = LampMaterial("HazardLamp", {0.6f, 0.05f, 0.05f, 1}, {1, 0.1f, 0.1f, 1}, 1);
  // The lamp's material glows at full from the start and only its renderer is off, so enabling the
  // renderer lights it. Both arrows share one material, which is why they can't be switched
  // through it.
  auto lamp = [&](const char* name, float x, const MaterialPtr& m) -> MeshRenderer& {
    MeshRenderer& r = kit::DrawUnshadowed(kit::Piece(s, Layers::PlayerCar, dash, name, {x, 0.085f, -0.12f}), Meshes::Box({0.03f, 0.015f, 0.03f}), m);
    r.enabled(false);
    return r;
  };
  lights.LeftIndicator = lamp("LeftIndicatorLamp", -p.halfWidth * 0.44f - 0.1f, arrow);
  lights.RightIndicator = lamp("RightIndicatorLamp", -p.halfWidth * 0.44f + 0.1f, arrow);
  lights.WarningIndicator = lamp("HazardIndicatorLamp", 0, hazard);

  SceneObject& tick = kit::Piece(s, Layers::PlayerCar, root, "IndicatorTick", {0, p.lampY, 0});
  auto& source = tick.AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.volume = 0.35f;
  lights.tickSource = source;
  lights.indicatorTick = TickClip();
  // Has to come after the headlight material, lenses and beams are assigned, as the controller has
  // nothing to work on before that.
  lights.ModifyHeadlightColor();
  return out;
}

}  // namespace tv::scene
