// The car's instruments: turns the drivetrain's revolutions and the car's speed into
// needle angles, the digital speed and gear on the instrument panel and the gear
// label of the driving interface, and can draw a tachometer and a speedometer over
// the screen. On the car's dashboard object, a child of the car.
#pragma once

#include <string>

#include "car/dashboard/DashboardRules.h"
#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace tv {

class SceneObject;
class TextMesh;
namespace vehicle {
class Drivetrain;
}

class DashBoard : public Component {
 public:
  using Docking = dashboard::Docking;
  enum class Unit { Kmh = 0, Mph = 1 };
  enum class RotateVector { X = 0, Y = 1, Z = 2 };  // TachoRotateVector and SpeedoRotateVector
  enum class SpeedoMeterType { RigidBody = 0, Wheel = 1 };

  void Start() override;
  void OnGUI() override;

  int depth = 2;  // drawing depth of the screen gauges; default 2
  TexturePtr tachoMeter;       // the dial; none means no screen tachometer
  bool RPMsmooth = false;      // smooth the revolutions needle (the automatic gearbox)
  float RPMsmoothing = 10;     // 1/s, the smoothing rate
  float lastRMPangle = 0;      // degrees, the needle angle of the previous draw
  Vector2 tachoMeterPosition;  // px from the docked corner
  Docking tachoMeterDocking = Docking::Left;
  RotateVector tachoRotateVector = RotateVector::Z;
  float tachoMeterDimension = 1;  // scale of the dial; default 1
  TexturePtr tachoMeterNeedle;
  Vector2 tachoMeterNeedleSize;    // px; (0, 0) takes the needle texture's size
  float tachoMeterNeedleAngle = 0; // degrees at 0 rpm
  float actualtachoMeterNeedleAngle = 0;  // degrees, computed
  float RPMFactor = 3.5714f;       // tenths of a degree per rpm, >= 0; default 3.5714

  TexturePtr speedoMeter;
  Vector2 speedoMeterPosition;
  Docking speedoMeterDocking = Docking::Right;
  RotateVector speedoRotateVector = RotateVector::Z;
  float speedoMeterDimension = 1;
  TexturePtr speedoMeterNeedle;
  Vector2 speedoMeterNeedleSize;
  float speedoMeterNeedleAngle = 0;   // degrees at standstill
  float actualspeedoMeterNeedleAngle = 0;  // degrees, computed
  float speedoMeterFactor = 1;        // degrees per speed unit, >= 0.5
  SpeedoMeterType speedoMeterType = SpeedoMeterType::RigidBody;  // body speed (automatic) or wheels (manual)
  Unit digitalSpeedoUnit = Unit::Kmh;

  Ref<SceneObject> digitalSpeedoOnBoard, digitalGearOnBoard;          // instrument panel; may be empty
  Ref<SceneObject> tachoMeterNeedleOnBoard, speedoMeterNeedleOnBoard;  // instrument panel; may be empty
  Ref<TextMesh> textMeshSpeed, textMeshGear;  // taken before the first frame
  bool showGUIDashboard = true;               // draw the screen gauges; default true
  Ref<vehicle::Drivetrain> drivetrain;        // on the dashboard's parent, taken before the first frame

  Rect tachoMeterRect, tachoMeterNeedleRect, speedoMeterRect, speedoMeterNeedleRect;  // px, computed
  Vector2 pivot;               // px, the needle's rotation centre, computed
  float speedoMeterVelo = 0;   // speed in the display unit
  float digitalSpeedoVelo = 0; // speed in the display unit
  float factor = 3.6f;         // m/s to the display unit: 3.6 km/h, 2.237 mph
  float absVelo = 0;           // m/s

  // The read-outs of one draw without the screen gauges (OnGUI calls it first).
  void UpdateInstruments();

 private:
  void DrawGauge(const TexturePtr& dial, const TexturePtr& needle, Vector2 position, Docking docking,
                 float dimension, Vector2 needleSize, float angle, Rect& dialRect, Rect& needleRect);
};

}  // namespace tv
