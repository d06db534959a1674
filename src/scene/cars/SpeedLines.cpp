/*
 * Hangs three streak emitters on the car and hands them to the NitroFlames found in its hierarchy.
 * They are created stopped, and without a NitroFlames the car is left unchanged.
 */
#include "scene/cars/SpeedLines.h"

#include <memory>

#include "car/boost/NitroFlames.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Effects.h"
#include "platform/render/Material.h"

namespace tv::scene {

void AddNitroSpeedLines(SceneObject& car) {
  NitroFlames* burner = car.GetComponentInChildren<NitroFlames>(true);
  if (!burner) return;
  auto look = std::make_shared<Material>("Particle", "SpeedLine");
  look->SetColor("_TintColor", Color::white());
  // Left, right and overhead of the lanes ahead: none across the road in front.
  struct Band {
    // In the car's space, z 18 with a depth of 26 reaches from 5 to 31 ahead. The side bands cover
    // 4 to 7 out from the middle.
    Vector3 centre, size;
  } bands[] = {{{-5.5f, 1.5f, 18}, {3, 3, 26}}, {{5.5f, 1.5f, 18}, {3, 3, 26}}, {{0, 4.8f, 18}, {9, 1.5f, 26}}};
  for (const Band& b : bands) {
    SceneObject& o = car.scene().CreateObject("SpeedLines", &car.transform());
    o.layer(Layers::Weather);
    auto& p = o.AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.Stop();
    p.worldSpace = true;  // still in the air: the car's motion draws them out
    p.emitOffset = b.centre;
    p.emitBox = b.size;
    // At 70 a second, each living 0.55 s, about 38 streaks exist at once in a band, which stays
    // under the cap of 60.
    p.emissionRate = 70;
    p.startLifetime = 0.55f;
    p.startSpeed = 0;
    p.gravity = {};
    p.fadeIn = 0.25f;
    p.look = ParticleLook::Streak;
    p.startSize = 0.5f;
    p.streakShutter = 0.12f;
    p.streakMaxLength = 9;
    p.streakPixels = 1.5f;
    p.startColor = Color(1, 1, 1, 0.45f);
    p.maxParticles = 60;
    p.material = look;
    burner->speedLines.emplace_back(p);
  }
}

}  // namespace tv::scene
