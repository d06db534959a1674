/*
 * Every GUI draw first runs UpdateInstruments, which reads the drivetrain, computes both needle
 * angles and the speed and gear texts, and hands them to the panel objects and to GearMonitor's
 * static fields. OnGUI then draws the screen gauges from the angles left in the members, so the
 * update has to come first. Start looks up the drivetrain on the parent; without it neither step
 * does anything. lastRMPangle carries the smoothed needle from one draw to the next.
 */
#include "car/dashboard/DashBoard.h"

#include <cmath>

#include "car/controls/GearMonitor.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/gui/Gui.h"
#include "platform/render/Effects.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv {

namespace {
// Replaces one local Euler component and writes the other two back, so a needle mounted at a tilt
// keeps it. An empty reference is skipped.
void SetNeedle(const Ref<SceneObject>& needle, DashBoard::RotateVector axis, float angle) {
  if (!needle) return;
  Transform& t = needle->transform();
  Vector3 e = t.localEulerAngles();
  switch (axis) {
    case DashBoard::RotateVector::X: e.x = angle; break;
    case DashBoard::RotateVector::Y: e.y = angle; break;
    case DashBoard::RotateVector::Z: e.z = angle; break;
  }
  t.localEulerAngles(e);
}
}  // namespace

void DashBoard::Start() {
  if (Transform* parent = transform().parent()) drivetrain = parent->gameObject().GetComponent<vehicle::Drivetrain>();
  if (digitalSpeedoOnBoard) textMeshSpeed = digitalSpeedoOnBoard->GetComponent<TextMesh>();
  if (digitalGearOnBoard) textMeshGear = digitalGearOnBoard->GetComponent<TextMesh>();
  // Chosen once here, so changing digitalSpeedoUnit later has no effect until factor is set again.
  // At 10 m/s the display shows 36 km/h or 22 mph.
  factor = digitalSpeedoUnit == Unit::Mph ? 2.237f : 3.6f;
  // Smoothing starts from the 0 rpm position, so the first smoothed draw does not begin at an
  // unrelated angle.
  lastRMPangle = tachoMeterNeedleAngle;
}

void DashBoard::UpdateInstruments() {
  if (!drivetrain) return;
  // The absolute value makes reversing read as a positive speed on both the needle and the digits.
  absVelo = std::fabs(speedoMeterType == SpeedoMeterType::RigidBody ? drivetrain->velo : drivetrain->wheelTireVelo);
  speedoMeterVelo = digitalSpeedoVelo = absVelo * factor;

  if (RPMFactor < 0) RPMFactor = 0;
  actualtachoMeterNeedleAngle = dashboard::TachoNeedleAngle(tachoMeterNeedleAngle, drivetrain->rpm, RPMFactor);
  // Each call closes a fixed share of the gap: with a fixed step of 0.02 s and a rate of 10 the
  // share is 0.2, so a needle at 0 heading for 50 goes to 10, then 18. The result must be stored
  // as the next call's start.
  if (RPMsmooth) {
    actualtachoMeterNeedleAngle =
        dashboard::SmoothNeedle(lastRMPangle, actualtachoMeterNeedleAngle, time().fixedDeltaTime * RPMsmoothing);
    lastRMPangle = actualtachoMeterNeedleAngle;
  }
  if (speedoMeterFactor < dashboard::kMinSpeedoFactor) speedoMeterFactor = dashboard::kMinSpeedoFactor;
  actualspeedoMeterNeedleAngle =
      dashboard::SpeedoNeedleAngle(speedoMeterNeedleAngle, speedoMeterVelo, speedoMeterFactor);

  const std::string speed = dashboard::WholeNumberText(digitalSpeedoVelo);
  if (textMeshSpeed) textMeshSpeed->text = speed;
  // GearMonitor receives the same text as the panel, even when the panel has no speed display.
  GearMonitor::speedMonitorString = speed;
  SetNeedle(tachoMeterNeedleOnBoard, tachoRotateVector, actualtachoMeterNeedleAngle);
  SetNeedle(speedoMeterNeedleOnBoard, speedoRotateVector, actualspeedoMeterNeedleAngle);

  const std::string gear = dashboard::GearLabel(drivetrain->gear, drivetrain->neutral);
  if (textMeshGear) textMeshGear->text = gear;
  GearMonitor::gearMonitorString = gear;
  GearMonitor::gearMonitorColor = dashboard::GearColor(drivetrain->rpm, drivetrain->shiftUpRPM);
}

void DashBoard::OnGUI() {
  UpdateInstruments();
  // Tested after the update, so the panel and GearMonitor stay current while the screen gauges are
  // hidden.
  if (!drivetrain || !showGUIDashboard || (!tachoMeter && !speedoMeter)) return;
  Gui& gui = Gui::Of(*this);
  gui.depth = depth;
  if (tachoMeter)
    DrawGauge(tachoMeter, tachoMeterNeedle, tachoMeterPosition, tachoMeterDocking, tachoMeterDimension,
              tachoMeterNeedleSize, actualtachoMeterNeedleAngle, tachoMeterRect, tachoMeterNeedleRect);
  if (speedoMeter)
    DrawGauge(speedoMeter, speedoMeterNeedle, speedoMeterPosition, speedoMeterDocking, speedoMeterDimension,
              speedoMeterNeedleSize, actualspeedoMeterNeedleAngle, speedoMeterRect, speedoMeterNeedleRect);
}

void DashBoard::DrawGauge(const TexturePtr& dial, const TexturePtr& needle, Vector2 position, Docking docking,
                          float dimension, Vector2 needleSize, float angle, Rect& dialRect, Rect& needleRect) {
  Gui& gui = Gui::Of(*this);
  const Vector2 screen(static_cast<float>(input().screenWidth()), static_cast<float>(input().screenHeight()));
  dialRect = dashboard::DialRect({static_cast<float>(dial->width()), static_cast<float>(dial->height())}, position,
                                 docking, dimension, screen);
  gui.DrawTexture(dialRect, dial);
  // Without a needle texture the dial stands alone, and needleRect and pivot keep their previous
  // values.
  if (!needle) return;
  needleRect = dashboard::NeedleRect(dialRect, needleSize,
                                     {static_cast<float>(needle->width()), static_cast<float>(needle->height())},
                                     dimension);
  pivot = needleRect.center();
  // The rotation changes the matrix for everything drawn afterwards; putting the saved one back
  // keeps it off the next gauge's dial.
  const GuiMatrix saved = gui.matrix;
  gui.RotateAroundPivot(angle, pivot);
  gui.DrawTexture(needleRect, needle);
  gui.matrix = saved;
}

}  // namespace tv
