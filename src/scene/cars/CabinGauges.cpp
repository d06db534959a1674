#include "scene/cars/CabinGauges.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "car/dashboard/DashBoard.h"
#include "platform/base/math/Mathf.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Effects.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture.h"
#include "scene/kit/Kit.h"

namespace tv::scene {

namespace {

const Color kFace{0.05f, 0.06f, 0.08f, 1};
const Color kTick{0.92f, 0.94f, 0.96f, 1};
const Color kRed{0.9f, 0.14f, 0.1f, 1};
const Color kNeedle{1, 0.36f, 0.1f, 1};

// A dial face in the cap's planar mapping (u along x, v along z, the centre at 0.5):
// `ticks` + 1 marks over the sweep, every other one long, and a red arc from
// `redFrom` (0..1 of the sweep) on. Lit from behind, so unlit.
TexturePtr DialFace(int ticks, float redFrom, const std::string& name) {
  auto t = Texture::Generate(128, 128, [=](float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f;
    const float r = 2 * std::sqrt(x * x + y * y);  // 0 centre, 1 edge
    // Angle clockwise from straight up, as the needles turn, in 0..1 of the sweep.
    const float deg = std::atan2(x, y) * Mathf::Rad2Deg;
    const float along = (deg - kGaugeStartAngle) / kGaugeSweep;
    const bool onSweep = along >= -0.004f && along <= 1.004f;
    if (r > 0.97f) return Color(0.55f, 0.57f, 0.6f, 1);  // the bezel
    if (onSweep && along >= redFrom && r > 0.8f && r < 0.9f) return kRed;
    if (onSweep && r > 0.66f && r < 0.92f) {
      const float step = along * static_cast<float>(ticks);
      const float nearest = std::round(step);
      const bool major = static_cast<int>(nearest) % 2 == 0;
      const float widthDeg = major ? 1.8f : 1.1f;
      const bool onTick = std::fabs(step - nearest) * kGaugeSweep / static_cast<float>(ticks) < widthDeg;
      if (onTick && (major || r > 0.78f)) return nearest / static_cast<float>(ticks) >= redFrom ? kRed : kTick;
    }
    return kFace;
  }, name);
  t->wrap = TextureWrap::Clamp;
  return t;
}

MaterialPtr Unlit(const std::string& name, Color c, TexturePtr texture = nullptr) {
  auto m = std::make_shared<Material>("Unlit", name);
  m->color(c);
  if (texture) m->SetTexture("_Texture01", std::move(texture));
  return m;
}

// The needle on a pivot over the dial's face; the pivot turns about the dial's axis.
SceneObject& Needle(Scene& s, SceneObject& dial, float radius, float height, const MaterialPtr& m) {
  SceneObject& pivot = kit::Piece(s, Layers::PlayerCar, dial.transform(), "NeedlePivot", {0, height * 0.5f + 0.002f, 0});
  // Long and thin: from a short tail behind the hub out into the marks, so it reads
  // against the scale.
  SceneObject& needle = kit::Piece(s, Layers::PlayerCar, pivot.transform(), "Needle", {0, 0, radius * (kNeedleTip - kNeedleTail) * 0.5f});
  needle.AddComponent<MeshFilter>().sharedMesh =
      Meshes::Box({radius * kNeedleWidth, 0.002f, radius * (kNeedleTip + kNeedleTail)});
  needle.AddComponent<MeshRenderer>().sharedMaterial(m);
  SceneObject& hub = kit::Piece(s, Layers::PlayerCar, pivot.transform(), "Hub", {0, 0.001f, 0});
  hub.AddComponent<MeshFilter>().sharedMesh = Meshes::Cylinder(radius * 0.12f, 0.003f, 10);
  hub.AddComponent<MeshRenderer>().sharedMaterial(m);
  return pivot;
}

// A read-out in the lower half of a dial, where the needle never goes.
SceneObject& ReadOut(Scene& s, SceneObject& dial, const char* name, float radius, float height, float below,
                     float size, Color c) {
  SceneObject& o = kit::Piece(s, Layers::PlayerCar, dial.transform(), name, {0, height * 0.5f + 0.004f, -radius * below});
  // Text lies in its own xy plane facing -z: laid on the face, upright to the driver.
  o.transform().localEulerAngles({90, 0, 0});
  auto& text = o.AddComponent<TextMesh>();
  text.characterSize = size;
  text.color = c;
  return o;
}

void Face(SceneObject& dial, const MaterialPtr& m) {
  if (auto* r = dial.GetComponent<MeshRenderer>()) r->sharedMaterial(m);
}

}  // namespace

void BuildCabinGauges(Scene& s, SceneObject& tacho, SceneObject& speedo, float radius, float height,
                      DashBoard& dash, const GaugeScales& scales) {
  const float maxRpm = std::max(scales.maxRpm, 1.0f);
  const float maxSpeed = std::clamp(scales.maxSpeedKmh, 1.0f, kGaugeSweep / dashboard::kMinSpeedoFactor);
  // Ticks every 1000 rpm and every 20 km/h.
  const int rpmTicks = std::max(1, static_cast<int>(std::round(maxRpm / 500)));
  const int speedTicks = std::max(1, static_cast<int>(std::round(maxSpeed / 10)));
  Face(tacho, Unlit("TachoFace", Color::white(), DialFace(rpmTicks, std::clamp(scales.redRpm / maxRpm, 0.0f, 1.0f), "TachoFace")));
  Face(speedo, Unlit("SpeedoFace", Color::white(), DialFace(speedTicks, 2, "SpeedoFace")));

  const MaterialPtr needle = Unlit("Needle", kNeedle);
  dash.tachoMeterNeedleOnBoard = Needle(s, tacho, radius, height, needle);
  dash.speedoMeterNeedleOnBoard = Needle(s, speedo, radius, height, needle);
  dash.tachoRotateVector = dash.speedoRotateVector = DashBoard::RotateVector::Y;
  dash.tachoMeterNeedleAngle = dash.speedoMeterNeedleAngle = kGaugeStartAngle;
  dash.lastRMPangle = kGaugeStartAngle;
  dash.RPMFactor = kGaugeSweep * 10 / maxRpm;  // tenths of a degree per rpm
  dash.digitalSpeedoUnit = DashBoard::Unit::Kmh;
  dash.speedoMeterFactor = kGaugeSweep / maxSpeed;  // degrees per km/h

  // The digital speed and its unit in the speedometer, the gear in the rev counter.
  SceneObject& speed = ReadOut(s, speedo, "SpeedText", radius, height, 0.4f, radius * 0.75f, kTick);
  ReadOut(s, speedo, "SpeedUnit", radius, height, 0.74f, radius * 0.4f, {0.7f, 0.73f, 0.78f, 1})
      .GetComponent<TextMesh>()->text = "km/h";
  SceneObject& gear = ReadOut(s, tacho, "GearText", radius, height, 0.5f, radius * 0.75f, kNeedle);
  // The panel's old read-outs give way to these.
  for (const Ref<SceneObject>& old : {dash.digitalSpeedoOnBoard, dash.digitalGearOnBoard})
    if (old) old->SetActive(false);
  dash.digitalSpeedoOnBoard = speed;
  dash.digitalGearOnBoard = gear;
  dash.textMeshSpeed = speed.GetComponent<TextMesh>();
  dash.textMeshGear = gear.GetComponent<TextMesh>();
}

}  // namespace tv::scene
