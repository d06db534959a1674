#include "scene/cars/WheelAndGlassEffects.h"

#include <memory>

#include "car/effects/TyreEffects.h"
#include "car/effects/WindscreenDrops.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Effects.h"
#include "platform/render/Material.h"
#include "platform/vehicle/Axles.h"

namespace tv::scene {

namespace {

ParticleSystem& Emitter(SceneObject& car, const char* name, Vector3 local) {
  SceneObject& o = car.scene().CreateObject(name, &car.transform());
  // Seen by the views, not by the mirrors and maps.
  o.layer(Layers::Weather);
  o.transform().localPosition(local);
  o.transform().localRotation(Quaternion::Euler(-25, 180, 0));  // out behind the tyre, a little up
  auto& p = o.AddComponent<ParticleSystem>();
  p.emissionRate = 0;
  p.worldSpace = true;  // left hanging over the road as the car drives on
  p.look = ParticleLook::Billboard;
  return p;
}

}  // namespace

void AddTyreEffects(SceneObject& car) {
  auto* axles = car.GetComponent<vehicle::Axles>();
  if (!axles) return;
  auto& effects = car.AddComponent<TyreEffects>();
  auto smokeLook = std::make_shared<Material>("Particle", "TyreSmoke");
  smokeLook->SetColor("_TintColor", Color::white());
  auto sprayLook = std::make_shared<Material>("Particle", "Spray");
  sprayLook->SetColor("_TintColor", Color::white());
  for (int i = 0; i < 4; ++i) {
    const vehicle::Wheel& w = axles->wheel(i);
    if (!w.model) continue;
    Vector3 at = car.transform().InverseTransformPoint(w.model->transform().position());
    at.y = 0.08f;  // the tyre's foot
    ParticleSystem& smoke = Emitter(car, "TyreSmoke", at);
    smoke.startLifetime = 1.6f;
    smoke.startSpeed = 1.2f;
    smoke.spread = 0.7f;
    smoke.startSize = 0.45f;
    smoke.sizeOverLife = 6;  // billows out to nearly three metres
    smoke.gravity = {0, 0.5f, 0};  // warm: it rises
    smoke.fadeIn = 0.1f;
    smoke.nearFade = 4;
    smoke.startColor = Color(0.86f, 0.86f, 0.88f, 0.55f);
    smoke.maxParticles = 110;
    smoke.material = smokeLook;
    effects.wheels[static_cast<size_t>(i)].smoke = smoke;
    if (i < 2) continue;  // spray from behind the rear wheels, the front ones' thrown into it
    ParticleSystem& spray = Emitter(car, "Spray", at + Vector3{0, 0.1f, -0.25f});
    // A thin mist that thickens a little behind the tyre, not a puff at it.
    spray.startLifetime = 0.6f;
    spray.nearFade = 5;
    spray.startSpeed = 3.5f;
    spray.spread = 0.6f;
    spray.fadeIn = 0.3f;
    spray.startSize = 0.4f;
    spray.sizeOverLife = 4;
    spray.gravity = {0, -2, 0};
    spray.startColor = Color(0.84f, 0.86f, 0.9f, 0.22f);
    spray.maxParticles = 90;
    spray.material = sprayLook;
    effects.wheels[static_cast<size_t>(i)].spray = spray;
  }
}

void AddWindscreenDrops(SceneObject& parent, Vector3 foot, Vector3 top, float width) {
  SceneObject& o = parent.scene().CreateObject("WindscreenDrops", &parent.transform());
  const Vector3 up = top - foot;
  o.transform().localPosition((foot + top) * 0.5f);
  // z runs up the glass, y out of it towards the driver.
  o.transform().localRotation(Quaternion::LookRotation(up.normalized(), Vector3::Cross(up, Vector3::right())));
  auto& p = o.AddComponent<ParticleSystem>();
  p.emissionRate = 0;
  p.worldSpace = false;  // they ride on the glass
  p.emitBox = {width, 0, up.magnitude()};
  p.startSpeed = 0;
  p.spread = 0;
  p.gravity = {};
  p.startLifetime = 2.5f;
  p.fadeIn = 0.08f;
  p.startSize = 0.022f;
  p.startColor = Color(0.86f, 0.9f, 0.96f, 0.42f);
  p.maxParticles = 120;
  auto look = std::make_shared<Material>("Particle", "WindscreenDrop");
  look->SetColor("_TintColor", Color::white());
  p.material = look;
  o.AddComponent<WindscreenDrops>();
}

}  // namespace tv::scene
