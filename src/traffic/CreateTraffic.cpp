/*
 * Fills the road in one pass at start: it reads the stored count and speed factor, then works lane
 * by lane, taking positions and neighbour lanes from SpawnSpread and setting up the trafic of each
 * slot before switching it on. The settings are copied into the slots here, so changing
 * trafficNumber or speedModificator afterwards does not affect cars already made.
 */
#include "traffic/CreateTraffic.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/StopRequest.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "run/RunLinks.h"
#include "traffic/SpawnSpread.h"
#include "traffic/TrafficSettings.h"
#include "traffic/trafic.h"

namespace tv {

Ref<CreateTraffic> CreateTraffic::obj;
TV_REGISTER_STATICS(CreateTraffic, [] { CreateTraffic::obj = {}; });

void CreateTraffic::Start() {
  // The stored values are clamped (with a warning): a hand-edited or damaged store
  // would otherwise make thousands of cars, or cars that drive backwards.
  trafficNumber = GetIntInRange(prefs(), TrafficSettings::kVolumeKey, TrafficSettings::kVolumeDefault, 0,
                                TrafficSettings::kMaxCarsPerLane);
  speedModificator = GetFloatInRange(prefs(), TrafficSettings::kSpeedKey, TrafficSettings::kSpeedDefault,
                                     TrafficSettings::kSpeedMin, TrafficSettings::kSpeedMax);
  // The run's selected car wins; the one set on the component is the fallback.
  if (Ref<SceneObject> c = RunLinks::SelectedCar()) selectedCar = c;
  const int n = trafficNumber;
  if (n <= 0) return;
  if (!selectedCar) {
    Log::Error("traffic spawner: no player car, no traffic made", name());
    return;
  }
  // n is at least 1 here, as the division needs. Distance 500 with 5 cars gives 200 units per car.
  const float spacing = SpawnSpread::Spacing(distance, n);
  const int laneCount = static_cast<int>(lanes.size());
  slots_.reserve(static_cast<size_t>(laneCount) * static_cast<size_t>(n));
  for (int i = 0; i < laneCount; ++i) {
    const Lanes& lane = lanes[static_cast<size_t>(i)];
    if (!lane.trafficPrefab) {
      Log::Error("traffic spawner: lane " + std::to_string(i) + " has no slot template", name());
      continue;
    }
    const SpawnSpread::Neighbours nb =
        SpawnSpread::NeighbourLanes(i, laneCount, lane.backward, lane.canTurnLeft, lane.canTurnRight);
    for (int k = 1; k <= n; ++k) {
      // Asked to quit while filling the road: the run ends before its first frame is drawn.
      if (StopRequest::Raised()) {
        Log::Info("traffic spawner: stopped on request after " + std::to_string(slots_.size()) + " cars", name());
        return;
      }
      const float r = random().Range(0.0f, spacing);
      const float P = selectedCar->transform().position().z;
      // With P = 0, distance 500 and spacing 200, car 1 of a forward lane lands in 100..300 and
      // car 1 of an oncoming lane in −300..−100.
      float z = SpawnSpread::SlotZ(P, distance, spacing, k, r, lane.backward);
      // For example, car 2 drawn at P + 10 goes to P − 29. The k in the formula keeps cars moved
      // within one lane from landing on the same spot.
      z = SpawnSpread::ClearOfPlayer(z, P, k);
      const Quaternion rot = lane.backward ? Quaternion::Euler(0, 180, 0) : Quaternion::identity();
      // Made inactive so that the fields below are set before the slot's Start reads them.
      SceneObject& slot = InstantiateInactive(*lane.trafficPrefab, scene(), {lane.positionX, 0, z}, rot);
      slot.name("Traffic" + std::to_string(i + 1));
      slot.transform().SetParent(&transform(), true);
      trafic* t = slot.GetComponent<trafic>();
      if (!t) {
        Log::Error("traffic spawner: slot template has no trafic", name());
        // The object stays in the scene but is not listed in slots_.
        slot.SetActive(true);
        continue;
      }
      t->reverse = lane.backward;
      t->distanceforward = distance;
      t->distanceback = distance;
      t->speed = speedModificator * lane.speed;
      t->player = selectedCar;
      if (nb.left >= 0) {
        const Lanes& l = lanes[static_cast<size_t>(nb.left)];
        t->canTurnLeft = true;
        t->turnLeftX = l.positionX;
        t->turnLeftSpeed = speedModificator * l.speed;
      }
      if (nb.right >= 0) {
        const Lanes& l = lanes[static_cast<size_t>(nb.right)];
        t->canTurnRight = true;
        t->turnRightX = l.positionX;
        t->turnRightSpeed = speedModificator * l.speed;
      }
      slot.SetActive(true);
      slots_.push_back(t);
    }
  }
}

}  // namespace tv
