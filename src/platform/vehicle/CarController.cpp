/*
 * Steps a car's simulation once per physics step and places its wheel visuals each frame. One
 * controller does this for the whole car: it collects the input of every enabled controller on the
 * object, hands it to the drivetrain's VehicleCore with freshly built flags, then copies the
 * outcome to the axles, the skid marks and its own fields. The wheel poses saved before each step
 * are what the frame update later blends from, so both must run on the same controller.
 */
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Layers.h"
#include "platform/base/math/Mathf.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/ArcadeAssistant.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/RigidBodyChassis.h"

namespace tv::vehicle {

// Stands for a driver who touches nothing. Returning the current gear means no gear request, since
// GatherInput takes only a gear that differs from it.
void CarController::GetInput(float& throttleInput, float& brakeInput, float& steer, float& handbrakeInput,
                             float& clutchInput, bool& startEngine, int& targetGear) {
  throttleInput = brakeInput = steer = handbrakeInput = clutchInput = 0;
  startEngine = false;
  const Drivetrain* d = drivetrain();
  targetGear = d ? d->gear : -1;
}

// Falls back to a lookup so that it also works before Start has filled the cached reference.
Drivetrain* CarController::drivetrain() const {
  return drivetrain_ ? drivetrain_.get() : GetComponent<Drivetrain>();
}

void CarController::Start() {
  drivetrain_ = GetComponent<Drivetrain>();
  axles_ = GetComponent<Axles>();
  dynamics_ = GetComponent<CarDynamics>();
  body_ = GetComponent<RigidBody>();
  if (drivetrain_ && body_) {
    const BodySettings& b = drivetrain_->settings().body;
    body_->mass(b.mass);
    body_->centerOfMass(b.centerOfMass);
  }
}

// Every controller on the car gets this call, but only the one the drivetrain names goes on;
// otherwise two controllers would advance the car twice per physics step.
void CarController::FixedUpdate() {
  if (!drivetrain_ || drivetrain_->controller() != this) return;
  StepCar(time().deltaTime());
}

// Needs a drivetrain, which StepCar checks first. The loop covers this controller as well, since
// it sits on the same object.
DriverInput CarController::GatherInput() {
  DriverInput in;
  in.targetGear = drivetrain_->gear;
  bool gearTaken = false;
  for (CarController* c : gameObject().GetComponents<CarController>()) {
    if (!c->enabled()) continue;
    float t = 0, b = 0, s = 0, h = 0, cl = 0;
    bool start = false;
    // Preset to the current gear, so an override that leaves targetGear alone requests nothing.
    int g = drivetrain_->gear;
    c->GetInput(t, b, s, h, cl, start, g);
    // Several controllers at once (touch and keyboard): the strongest of each pedal and
    // the larger steering win; the first gear request that changes the gear is taken.
    in.throttle = std::max(in.throttle, std::isfinite(t) ? t : 0.0f);
    // A NaN or infinite pedal counts as 0, so one bad source cannot spoil the combined input.
    in.brake = std::max(in.brake, std::isfinite(b) ? b : 0.0f);
    // Magnitudes are compared and the sign is kept: 0.5 and −0.8 give −0.8. On a tie the earlier
    // controller wins.
    if (std::isfinite(s) && std::fabs(s) > std::fabs(in.steer)) in.steer = s;
    in.handbrake = std::max(in.handbrake, std::isfinite(h) ? h : 0.0f);
    in.clutch = std::max(in.clutch, std::isfinite(cl) ? cl : 0.0f);
    in.startEngine = in.startEngine || start;
    // In gear 2, requests of 2, 3 and 1 give 3: the first equals the current gear and the last
    // comes too late.
    if (!gearTaken && g != drivetrain_->gear) {
      in.targetGear = g;
      gearTaken = true;
    }
  }
  return in;
}

void CarController::StepCar(float dt) {
  if (!drivetrain_ || !body_) {
    if (!warned_) Log::Warning("car controller needs a Drivetrain and a RigidBody on its object", gameObject().name());
    warned_ = true;
    return;
  }
  Drivetrain& d = *drivetrain_;
  VehicleCore& core = d.core();
  CarSettings& s = core.mutableSettings();
  // Written again before every step, so a change to the base figures counts from the next one. The
  // limits match those the car file reader accepts.
  s.motor.maxPower = std::clamp(d.baseMaxPower, 1.0f, 2000.0f);
  s.motor.maxTorque = std::clamp(d.baseMaxTorque, 1.0f, 5000.0f);

  DrivingFlags f;
  f.ABS = ABS;
  f.ESP = ESP;
  f.TCS = TCS;
  f.smoothInput = smoothInput;
  f.steerAssistance = steerAssistance;
  f.steerTime = steerTime;
  f.steerReleaseTime = steerReleaseTime;
  f.automatic = d.automatic;
  f.nitro = d.nitro;
  f.nitroCof = d.nitroCof;
  f.layout = d.layout();
  if (auto* arcade = GetComponent<ArcadeAssistant>()) f.arcade = arcade->enabled();
  if (dynamics_) f.dampAbsRoadVelo = dynamics_->dampAbsRoadVelo;
  if (axles_) {
    // The flag only decides whether the wheels' own travel is refreshed here; the offsets below go
    // to the core on every step.
    if (axles_->updateAxleParams) axles_->ApplyAxleParams(s.front.suspension.travel, s.rear.suspension.travel);
    f.suspensionTravelOffset[0] = axles_->frontAxle.suspensionTravelOffset;
    f.suspensionTravelOffset[1] = axles_->rearAxle.suspensionTravelOffset;
  }

  const DriverInput in = GatherInput();
  RigidBodyChassis chassis(*body_);
  PhysicsGround ground(Physics::Of(*this), body_.get(), Layers::Everything & ~Layers::Mask(Layers::ColliderForTC));
  // Must come before Step, which moves the wheels on; LateUpdate needs where they stood.
  for (size_t i = 0; i < 4; ++i) {
    const WheelState& w = core.wheels()[i];
    beforeStep_[i] = {w.localCenter, w.steerAngle, w.spinAngle};
  }
  core.Step(dt, in, f, chassis, ground);
  // Taken from the angular velocity because two spin angles cannot show more than half a turn
  // clearly: 200 rad/s over 0.02 s is 4 rad, about 229 degrees forward.
  for (size_t i = 0; i < 4; ++i) stepSpin_[i] = core.wheels()[i].angularVelocity * dt * Mathf::Rad2Deg;
  stepped_ = true;
  PushResults(dt);
}

void CarController::LateUpdate() {
  if (!drivetrain_ || !axles_ || drivetrain_->controller() != this) return;
  // Visuals follow the body where the physics step left it, turned by steering and roll.
  // A body drawn between its steps has its wheels drawn between them too: they ride on
  // the body, so their pose in its space is blended by the same share of a step.
  const Transform& t = transform();
  // Before the first step the saved poses are only defaults, so nothing is blended. Without body
  // interpolation the wheels take the pose of the last step as it is.
  const bool blend = stepped_ && body_ && body_->interpolation() == Interpolation::Interpolate;
  const float fraction = time().fixedStepFraction;
  for (int i = 0; i < 4; ++i) {
    const Wheel& w = axles_->wheel(i);
    SceneObject* visual = w.modelTransform ? w.modelTransform.get() : w.model.get();
    if (!visual) continue;
    const size_t k = static_cast<size_t>(i);
    const WheelState& s = drivetrain_->core().wheels()[k];
    WheelPose pose{s.localCenter, s.steerAngle, s.spinAngle};
    if (blend) pose = BlendWheelPose(beforeStep_[k], pose, stepSpin_[k], fraction);
    // The wheel's rotation is in body space, so the body's rotation has to stand on the left.
    visual->transform().SetPositionAndRotation(t.TransformPoint(pose.localCenter), t.rotation() * pose.localRotation());
  }
}

void CarController::PushResults(float /*dt*/) {
  Drivetrain& d = *drivetrain_;
  d.PullState();
  const DrivetrainState& st = d.core().drivetrain();
  // Only the stepping controller gets these three results; another controller on the car keeps its
  // old values.
  steerInput = st.steerInput;
  brakeKey = st.brakePressed;
  reverse = st.reverse;
  const auto& wheels = d.core().wheels();
  Skidmarks* marks = dynamics_ && dynamics_->skidmarks ? dynamics_->skidmarks->GetComponent<Skidmarks>() : nullptr;
  for (int i = 0; i < 4; ++i) {
    const WheelState& w = wheels[static_cast<size_t>(i)];
    const AxleSettings& a = d.core().axleOf(i);
    if (axles_) {
      Wheel& out = axles_->wheel(i);
      out.slipAngle = w.slipAngle;
      out.slipRatio = w.slipRatio;
      out.suspensionTravel = w.travel;
      out.compression = w.compression;
      out.radius = a.wheelRadius;
      out.width = a.wheelWidth;
      out.angularVelocity = w.angularVelocity;
      out.skid = w.skid;
      out.grounded = w.grounded;
    }
    int& last = lastSkid_[static_cast<size_t>(i)];
    // Each mark continues the wheel's previous one, and −1 breaks the strip. Skids of 0.3, 0.4,
    // 0.02 and 0.5 lay two joined marks, then none, then a mark that starts a new strip. Marks sit
    // 2 cm off the road along its normal.
    if (marks && w.grounded && w.skid > 0.05f) {
      last = marks->Add(w.contactPoint + w.contactNormal * 0.02f, w.contactNormal, w.skid, a.wheelWidth, last);
    } else {
      last = -1;
    }
  }
}

}  // namespace tv::vehicle
