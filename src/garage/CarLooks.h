// The looks the player stores for each car, put on the car on show: body paint, wheel
// colour and shine, window tint, headlight colour, suspension offsets, and a custom
// wheel set fitted in place of the car's own wheels. Each reads the store and writes
// nothing back; a channel that was never stored is the default named below.
#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"

namespace tv {

class Engine;
class Scene;
class SettingsStore;
struct MenuCars;
namespace vehicle {
class Axles;
}

// The stored body colour; an absent channel is the car's own paint, so the cars differ.
void PaintBody(const SettingsStore& store, MenuCars& entry);
// Wheel colour (white) and shine (0.7 of a stored 0..1, full by default).
void TintWheels(const SettingsStore& store, int carId, Material& wheels);
// Window tint, clear black at 0.3 by default.
void TintWindows(const SettingsStore& store, int carId, Material& windows);
// Headlight colour, white by default.
void TintHeadlights(const SettingsStore& store, int carId, SceneObject& car);
// Front and rear suspension offsets within the slider's -0.1..0.1; 0 by default.
void SetSuspensionOffsets(const SettingsStore& store, int carId, SceneObject& car);
// The stored wheel set of a car, 0 (with one warning per value) when outside 0..kWheelSets.
int StoredWheelSet(const SettingsStore& store, int carId);

// Swaps a car's wheel models for a custom set's, remembering the car's own to put back.
class WheelSwap {
 public:
  // Fits set n (1..kWheelSets) to the car of axles, each visual in its wheel's place
  // at the car's tyre size. False, with the car's wheels untouched, when the set's
  // template is missing or is no wheel set.
  bool Fit(Engine& engine, Scene& scene, vehicle::Axles& axles, int n, std::string_view who);
  // Puts the car's own wheels back where a set replaced them.
  void PutBackOwn(Scene& scene, vehicle::Axles* axles);
  // The remembered wheels belonged to a car that has gone.
  void Forget();
  // The car's own model of wheel i (0 front left .. 3 rear right) while a set replaces it.
  const Ref<SceneObject>& Own(int i) const { return own_[i]; }

 private:
  Ref<SceneObject> own_[4];  // front left, front right, rear left, rear right
};

}  // namespace tv
