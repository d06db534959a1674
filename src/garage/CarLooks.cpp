/*
 * Copies a car's stored looks from the settings store onto its materials and components, and swaps
 * its wheel models. The colour and suspension functions keep no state: each builds its keys from
 * the car id and overwrites what was there. WheelSwap does keep state: Fit remembers and hides the
 * car's own wheels, PutBackOwn shows them again, and Forget must come between two cars.
 */
#include "garage/CarLooks.h"

#include <string>

#include "car/lights/PlayerLight.h"
#include "garage/CustomWheels.h"
#include "garage/GarageKeys.h"
#include "garage/MenuCars.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/resources/Resources.h"
#include "platform/vehicle/Axles.h"

namespace tv {

using namespace garage;

namespace {

// A stored colour channel, 0 to 1 as its slider writes it.
float Channel(const SettingsStore& store, const std::string& key, float defaultValue) {
  return GetFloatInRange(store, key, defaultValue, 0, 1);
}

}  // namespace

void PaintBody(const SettingsStore& store, MenuCars& entry) {
  if (!entry.material) return;
  const int id = entry.carID;
  // Car 5 reads "5rc", "5gc" and "5bc"; each absent channel falls back on its own, and alpha stays
  // 1.
  entry.material->SetColor("_Color", {Channel(store, ColorKey(id, 'r', "c"), entry.paint.r),
                                      Channel(store, ColorKey(id, 'g', "c"), entry.paint.g),
                                      Channel(store, ColorKey(id, 'b', "c"), entry.paint.b), 1});
}

void TintWheels(const SettingsStore& store, int id, Material& wheels) {
  wheels.SetColor("_Color", {Channel(store, ColorKey(id, 'r', "w"), 1), Channel(store, ColorKey(id, 'g', "w"), 1),
                             Channel(store, ColorKey(id, 'b', "w"), 1), 1});
  // The 'a' key holds shine here, not opacity: a stored 0.5 puts 0.35 in all four specular
  // channels.
  const float shine = 0.7f * Channel(store, ColorKey(id, 'a', "w"), 1);
  wheels.SetColor("_SpecColor", {shine, shine, shine, shine});
}

void TintWindows(const SettingsStore& store, int id, Material& windows) {
  windows.SetColor("_Color", {Channel(store, ColorKey(id, 'r', "windows"), 0),
                              Channel(store, ColorKey(id, 'g', "windows"), 0),
                              Channel(store, ColorKey(id, 'b', "windows"), 0),
                              Channel(store, ColorKey(id, 'a', "windows"), 0.3f)});
}

void TintHeadlights(const SettingsStore& store, int id, SceneObject& car) {
  auto* lamps = car.GetComponent<PlayerLight>();
  if (!lamps) return;
  lamps->headLightsColorCorrector = {Channel(store, ColorKey(id, 'r', "light"), 1),
                                     Channel(store, ColorKey(id, 'g', "light"), 1),
                                     Channel(store, ColorKey(id, 'b', "light"), 1), 1};
  lamps->ModifyHeadlightColor();
}

void SetSuspensionOffsets(const SettingsStore& store, int id, SceneObject& car) {
  auto* axles = car.GetComponent<vehicle::Axles>();
  if (!axles) return;
  // The slider's range; a larger offset lifts the body off its wheels.
  axles->frontAxle.suspensionTravelOffset = GetFloatInRange(store, FrontSuspensionKey(id), 0, -0.1f, 0.1f);
  axles->rearAxle.suspensionTravelOffset = GetFloatInRange(store, RearSuspensionKey(id), 0, -0.1f, 0.1f);
  axles->updateAxleParams = true;
}

int StoredWheelSet(const SettingsStore& store, int id) {
  return GetChoiceInRange(store, WheelKey(id), 0, 0, kWheelSets, 0);
}

bool WheelSwap::Fit(Engine& engine, Scene& scene, vehicle::Axles& axles, int n, std::string_view who) {
  SceneObject* set = Resources::Of(engine).Instantiate("CustomWheels/CustomWheel" + std::to_string(n), scene);
  CustomWheels* wheels = set ? set->GetComponent<CustomWheels>() : nullptr;
  // A missing template and one without CustomWheels both end here, before a wheel is touched; only
  // the second leaves an object to destroy.
  if (!wheels) {
    if (set) {
      Log::Warning("garage: wheel set " + std::to_string(n) + " has no CustomWheels", who);
      scene.Destroy(*set);
    }
    return false;
  }
  // Recorded only while the slots are empty: when set 5 follows set 4, the wheels hold set 4's
  // visuals, which must not be taken for the car's own.
  if (!own_[0])
    for (int i = 0; i < 4; ++i) own_[i] = axles.wheel(i).model;
  // A size of zero or less would spoil the divisions below, so it counts as 1.
  const float setWidth = wheels->width > 0 ? wheels->width : 1.0f;
  const float setRadius = wheels->radius > 0 ? wheels->radius : 1.0f;
  for (int i = 0; i < 4; ++i) {
    Ref<SceneObject> v = wheels->visual(i);
    vehicle::Wheel& w = axles.wheel(i);
    if (!v || !w.model) continue;
    Transform& vt = v->transform();
    Transform& mt = w.model->transform();
    // The visual takes the wheel's frame, then its place and the car's tyre size.
    vt.SetParent(mt.parent(), false);
    // SetParent with false keeps the local values, so the world position has to be copied
    // afterwards.
    vt.position(mt.position());
    const Vector3 s = vt.localScale();
    // Radius scales y and z, width scales x: a 0.42 m tyre with a 0.35 m set gives 1.2.
    const float byRadius = w.radius / setRadius;
    vt.localScale({s.x * w.width / setWidth, s.y * byRadius, s.z * byRadius});
    if (w.model != own_[i]) scene.Destroy(*w.model);  // an earlier custom visual
    w.model = v;
    w.modelTransform = v;
    // Hidden rather than destroyed, so PutBackOwn can show it again.
    SetActiveIfAlive(own_[i], false);
  }
  scene.Destroy(*set);  // its visuals now live on the car
  return true;
}

void WheelSwap::PutBackOwn(Scene& scene, vehicle::Axles* axles) {
  if (!own_[0] || !axles) return;
  for (int i = 0; i < 4; ++i) {
    Ref<SceneObject>& own = own_[i];
    if (!own) continue;
    vehicle::Wheel& w = axles->wheel(i);
    own->SetActive(true);
    // The second test keeps the own model alive when it is already back in place.
    if (w.model && w.model != own) scene.Destroy(*w.model);
    w.model = own;
    w.modelTransform = own;
  }
}

// Empty slots make the next Fit record the new car's models instead of keeping those of the old
// one.
void WheelSwap::Forget() {
  for (Ref<SceneObject>& own : own_) own.reset();
}

}  // namespace tv
