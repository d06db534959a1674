/*
 * Turns a set number into wheel objects in two stages: hashing the number gives a style record,
 * and primitive meshes are then assembled from that record. Registration stores one factory per
 * number, and a factory builds its set only when it is called. No random state is kept, so a set's
 * look rests entirely on the hash constants and the order of the draws; changing either restyles
 * the existing numbers.
 */
#include "scene/cars/CustomWheelTemplates.h"

#include <cstdint>
#include <string>

#include "garage/CustomWheels.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "platform/resources/Resources.h"
#include "scene/kit/Kit.h"

namespace tv::scene {

namespace {

// A small integer hash, so that styles do not march in step with n.
uint32_t Mix(uint32_t x) {
  // Each step can be undone, so different inputs never collide; zero maps to zero.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Uses only the low 16 bits; both ends, 0 and 1, can be reached.
float Unit(uint32_t h) { return static_cast<float>(h & 0xffff) / 65535.0f; }

// One wheel visual; its outer face looks along -x (the car's left side).
void BuildVisual(Scene& s, SceneObject& v, const WheelSetStyle& st, const MaterialPtr& rim, const MaterialPtr& tyre) {
  const float rimR = st.radius * st.rimShare;
  SceneObject& t = kit::Piece(s, Layers::PlayerCar, v.transform(), "Tyre");
  // Turns the cylinder's axis from y to x, the axle's direction.
  t.transform().localEulerAngles({0, 0, 90});
  kit::Draw(t, Meshes::Cylinder(st.radius, st.width, 24), tyre);
  SceneObject& barrel = kit::Piece(s, Layers::PlayerCar, v.transform(), "Barrel");
  barrel.transform().localEulerAngles({0, 0, 90});
  // Slightly wider than the tyre, so the rim's ends stand proud of the tyre's flat sides: at width
  // 0.3 by 3 mm a side.
  kit::Draw(barrel, Meshes::Cylinder(rimR, st.width * 1.02f, 24), rim);

  const float faceX = -st.width * 0.5f - 0.004f + st.dish;
  SceneObject& hub = kit::Piece(s, Layers::PlayerCar, v.transform(), "Hub");
  hub.transform().localPosition({faceX - 0.01f, 0, 0});
  hub.transform().localEulerAngles({0, 0, 90});
  kit::Draw(hub, Meshes::Cylinder(rimR * 0.22f, 0.04f, 12), rim);
  if (st.style == RimStyle::Disc) {
    SceneObject& disc = kit::Piece(s, Layers::PlayerCar, v.transform(), "Disc");
    disc.transform().localPosition({faceX, 0, 0});
    disc.transform().localEulerAngles({0, 0, 90});
    kit::Draw(disc, Meshes::Cylinder(rimR * 0.95f, 0.015f, 24), rim);
    return;
  }
  const int count = st.style == RimStyle::Mesh ? st.spokes * 2 : st.spokes;
  const float thick = st.style == RimStyle::Mesh ? 0.018f : 0.035f;
  // One mesh serves all the spokes. Centred at half the rim radius below, it reaches from 0.025 to
  // 0.975 of that radius.
  const MeshPtr spoke = Meshes::Box({0.02f, rimR * 0.95f, thick});
  for (int k = 0; k < count; ++k) {
    const float angle = 360.0f * k / count;
    const int pieces = st.style == RimStyle::Split ? 2 : 1;
    for (int p = 0; p < pieces; ++p) {
      SceneObject& sp = kit::Piece(s, Layers::PlayerCar, v.transform(), "Spoke" + std::to_string(k) + "_" + std::to_string(p));
      // A split spoke is a pair 10 degrees apart, centred on the angle a single spoke would have.
      const float split = pieces == 2 ? (p == 0 ? -5.0f : 5.0f) : 0.0f;
      const Quaternion q = Quaternion::AngleAxis(angle + split, Vector3::right());
      sp.transform().localRotation(q);
      // The offset is turned by the same rotation as the box, so the spoke points out from the
      // axle; turning about x leaves faceX unchanged.
      sp.transform().localPosition(Vector3{faceX, 0, 0} + q * Vector3{0, rimR * 0.5f, 0});
      kit::Draw(sp, spoke, rim);
    }
  }
}

}  // namespace

WheelSetStyle WheelSetStyleFor(int n) {
  const uint32_t h = Mix(static_cast<uint32_t>(n) * 2654435761U + 12345U);
  WheelSetStyle st;
  // Sets 2, 3 and 4 get Split, Disc and Mesh, and so on every four; sets 1, 5, 9 take any style
  // from the hash. n must be at least 1, as 0 leaves a remainder of -1, which is no style.
  st.style = static_cast<RimStyle>((n - 1) % 4 == 0 ? (h >> 3) % 4 : (n - 1) % 4);
  st.spokes = 3 + static_cast<int>((h >> 7) % 10);
  // Rehashing h, h + 1 and so on gives each measure its own draw, so a large radius does not imply
  // a wide tyre.
  st.radius = 0.32f + 0.07f * Unit(Mix(h));
  st.width = 0.22f + 0.10f * Unit(Mix(h + 1));
  st.rimShare = 0.55f + 0.25f * Unit(Mix(h + 2));
  st.dish = 0.05f * Unit(Mix(h + 3));
  return st;
}

SceneObject& BuildWheelSet(Scene& s, int n, const MaterialPtr& rim, const MaterialPtr& tyre) {
  const WheelSetStyle st = WheelSetStyleFor(n);
  SceneObject& set = s.CreateObject("CustomWheel" + std::to_string(n));
  auto& wheels = set.AddComponent<CustomWheels>();
  wheels.radius = st.radius;
  wheels.width = st.width;
  const char* names[4] = {"FL", "FR", "RL", "RR"};
  Ref<SceneObject>* slots[4] = {&wheels.frontLeftVisual, &wheels.frontRightVisual, &wheels.rearLeftVisual,
                                &wheels.rearRightVisual};
  // Names and slots share this order: odd i is right, i below 2 is front. Height equals the
  // radius, so the tyres rest on the set's y = 0.
  for (int i = 0; i < 4; ++i) {
    SceneObject& v = kit::Piece(s, Layers::PlayerCar, set.transform(), std::string("CustomWheel") + std::to_string(n) + names[i]);
    const bool right = i % 2 == 1;
    v.transform().localPosition({right ? 0.8f : -0.8f, st.radius, i < 2 ? 1.3f : -1.3f});
    // The mirror sits one level down: the car turns the visual itself with the wheel.
    SceneObject& face = kit::Piece(s, Layers::PlayerCar, v.transform(), "Face");
    if (right) face.transform().localEulerAngles({0, 180, 0});
    BuildVisual(s, face, st, rim, tyre);
    *slots[i] = v;
  }
  return set;
}

void RegisterWheelSets(Engine& engine, MaterialPtr rim, MaterialPtr tyre) {
  Resources& res = Resources::Of(engine);
  for (int n = 1; n <= 100; ++n)
    res.Register("CustomWheels/CustomWheel" + std::to_string(n),
                 [n, rim, tyre](Scene& s, Transform* parent) -> SceneObject& {
                   // The captures are copies, so the factory stays valid after the loop and this
                   // function have ended.
                   SceneObject& set = BuildWheelSet(s, n, rim, tyre);
                   if (parent) set.transform().SetParent(parent, false);
                   return set;
                 });
}

}  // namespace tv::scene
