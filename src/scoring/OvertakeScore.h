// The side sensor on the player's car. In the traffic and race-track modes two short
// rays from the car's sides score a traffic car passing close at speed (closer,
// faster and stronger engines score more; each car once per side). In the drift
// mode it scores how far the rear wheels slide sideways, paid every 0.3 s.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/GameMode.h"
#include "scoring/ScoreRules.h"

namespace tv {

class SceneObject;
namespace vehicle {
class Axles;
class Drivetrain;
}  // namespace vehicle

class OvertakeScore : public Component {
 public:
  void Start() override;
  void FixedUpdate() override;

  float sidePadding = 0.9f;  // m, sideways offset of the rays from the car's centre; default 0.9
  Ref<vehicle::Drivetrain> driveTrain;
  Ref<vehicle::Axles> axles;
  Ref<SceneObject> leftTraffic, rightTraffic;  // the car scored last on each side
  uint32_t layerMask = 0;    // every layer but ColliderForTC (the traffic presence boxes)
  GameMode mode = GameMode::Traffic;  // stored "gameMode"
  scoring::DriftState drift; // the drift scorer's timers and window

 private:
  void Side(int side, Ref<SceneObject>& last);
  void Drift();
};

}  // namespace tv
