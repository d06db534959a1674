/*
 * Advances a four-wheeled car by one time step and pushes the resulting forces onto a VehicleBody.
 * Step shapes the pedals and steering, picks the gear, casts the wheels onto the road, applies the
 * driving aids and then solves engine, clutch and wheels together. The order matters: the cast
 * needs the new steering angle, the aids need the grounded wheels, and the solver needs the loads,
 * patch speeds and stability brakes left in members by the stages before it. Wheel and engine
 * speeds persist between steps, while the body's own motion is read afresh from the VehicleBody.
 */
#include "platform/vehicle/VehicleCore.h"

#include <algorithm>
#include <cmath>

namespace tv::vehicle {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kSubStep = 0.002f;     // s, wheel and drivetrain sub-step
constexpr float kMinSlipSpeed = 3.0f;  // m/s floor of the slip-ratio denominator (keeps the step stable)
constexpr float kMinAngleSpeed = 2.0f; // m/s floor for the slip angle
constexpr float kAnchorSpeed = 0.15f;  // m/s of patch speed below which friction anchors hold
constexpr float kRad2Deg = 57.29578f;

// Zero counts as positive, so the result can be used as a factor without wiping out the other
// operand.
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

VehicleCore::VehicleCore(const CarSettings& settings) : settings_(settings) { Reset(); }

// Engine speed is kept twice, as engineW_ in rad/s for the solver and as drive_.rpm for readers,
// so both start at idle together.
void VehicleCore::Reset() {
  for (auto& w : wheels_) w = WheelState{};
  const int neutral = settings_.gearbox.neutral;
  drive_ = DrivetrainState{};
  drive_.gear = settings_.automatic ? FirstGear(settings_.gearbox) : neutral;
  drive_.rpm = settings_.motor.idleRPM;
  drive_.maxPower = settings_.motor.maxPower;
  drive_.maxTorque = settings_.motor.maxTorque;
  engineW_ = RpmToRadPerSec(settings_.motor.idleRPM);
}

// Makes a car placed at speed start without wheel slip or a clutch jolt: the rims roll at road
// speed and the engine turns at the speed the gear demands, but not below idle. The gear is the
// lowest one that stays under 90% of the shift-up speed, for example under 5400 rpm when
// shiftUpRPM is 6000, or top gear if none does.
void VehicleCore::MatchSpeed(float speed) {
  for (int i = 0; i < 4; ++i) wheels_[static_cast<size_t>(i)].angularVelocity = speed / axleOf(i).wheelRadius;
  const GearboxSettings& g = settings_.gearbox;
  const float wheelRPM = RadPerSecToRpm(speed / settings_.rear.wheelRadius);
  int gear = FirstGear(g);
  for (int k = FirstGear(g); k <= TopGear(g); ++k) {
    gear = k;
    if (EngineRPMInGear(g, k, wheelRPM) < 0.9f * g.shiftUpRPM) break;
  }
  drive_.gear = gear;
  engineW_ = std::max(RpmToRadPerSec(settings_.motor.idleRPM), RpmToRadPerSec(EngineRPMInGear(g, gear, wheelRPM)));
  drive_.rpm = RadPerSecToRpm(engineW_);
}

// Wheels 0 and 1 are the front axle, 2 and 3 the rear; even indices sit at negative x and odd ones
// at positive x. Other loops here rely on this numbering.
Vector3 VehicleCore::WheelMount(int i) const {
  const AxleSettings& a = axleOf(i);
  return {(i % 2 == 0 ? -1.0f : 1.0f) * a.halfTrack, a.mountHeight, a.z};
}

// The shares add up to 1, which lets callers use them both to split torque and to average wheel
// speeds. A frontShare of 0.4 gives 0.2 for each front wheel and 0.3 for each rear wheel.
std::array<float, 4> VehicleCore::DriveShares(DriveLayout layout) const {
  switch (layout) {
    case DriveLayout::Front: return {0.5f, 0.5f, 0, 0};
    case DriveLayout::All: {
      const float f = std::clamp(settings_.drive.frontShare, 0.0f, 1.0f) * 0.5f;
      return {f, f, 0.5f - f, 0.5f - f};
    }
    case DriveLayout::Rear:
    default: return {0, 0, 0.5f, 0.5f};
  }
}

bool VehicleCore::OnGround() const { return GroundedWheels() > 0; }

int VehicleCore::GroundedWheels() const {
  int n = 0;
  for (const auto& w : wheels_) n += w.grounded ? 1 : 0;
  return n;
}

void VehicleCore::Step(float dt, const DriverInput& input, const DrivingFlags& flags, VehicleBody& body,
                       const GroundProbe& ground) {
  // Written as a negation so that a NaN dt is refused along with zero and negative ones; later
  // code divides by dt.
  if (!(dt > 0)) return;
  const Quaternion rot = body.rotation();
  const Vector3 fwd = rot * Vector3::forward();
  const Vector3 v = body.velocity();
  const float forwardSpeed = Vector3::Dot(v, fwd);

  // Power and torque limits: base values, raised while nitro is on.
  const float cof = flags.nitro ? std::max(1.0f, flags.nitroCof) : 1.0f;
  // Set before SolveWheels, which feeds these limits to the engine and sizes the clutch from the
  // torque limit. The factor is at least 1, so nitro cannot weaken the engine.
  drive_.maxPower = settings_.motor.maxPower * cof;
  drive_.maxTorque = settings_.motor.maxTorque * cof;

  clutchPedal_ = std::isfinite(input.clutch) ? std::clamp(input.clutch, 0.0f, 1.0f) : 0.0f;
  float throttle = 0, brake = 0;
  UpdateInputs(dt, input, flags, forwardSpeed, throttle, brake);
  UpdateGearbox(dt, input, flags, throttle);
  ProbeWheels(dt, flags, body, ground);
  ApplyBodyAids(dt, flags, body);
  SolveWheels(dt, throttle, brake, std::clamp(input.handbrake, 0.0f, 1.0f), flags, body);

  // Aerodynamic drag at the centre of mass.
  const float speed = v.magnitude();
  // The speed check protects the division that turns v into a direction. At 20 m/s with air
  // density 1.2 and drag area 0.7 the drag is 168 N.
  if (speed > 1e-4f) {
    const float drag = 0.5f * settings_.body.airDensity * settings_.body.dragArea * speed * speed;
    body.AddForceAtPosition(v * (-drag / speed), body.worldCenterOfMass());
  }

  drive_.velo = forwardSpeed;
  drive_.currentspeed = speed * 3.6f;
  const auto shares = DriveShares(flags.layout);
  float rim = 0;
  // Averages rim speed over the driven wheels, after the solver has updated them.
  for (size_t i = 0; i < 4; ++i) rim += shares[i] * wheels_[i].angularVelocity * axleOf(static_cast<int>(i)).wheelRadius;
  drive_.wheelTireVelo = rim;
  drive_.reverse = drive_.gear < settings_.gearbox.neutral;
  drive_.brakePressed = brake > 0.05f;
}

void VehicleCore::UpdateInputs(float dt, const DriverInput& in, const DrivingFlags& flags, float forwardSpeed,
                               float& throttle, float& brake) {
  const float rawSteer = std::isfinite(in.steer) ? std::clamp(in.steer, -1.0f, 1.0f) : 0.0f;
  // Smoothing continues from the stored input, before the assistance share is applied, so a limit
  // that changes with speed does not disturb the smoothing.
  drive_.steerInput = flags.smoothInput
                          ? SmoothSteer(drive_.steerInput, rawSteer, dt, flags.steerTime, flags.steerReleaseTime)
                          : rawSteer;
  float share = 1;
  if (flags.steerAssistance)
    share = AssistedSteerLimit(settings_.steering, forwardSpeed, settings_.wheelbase(), settings_.tyre.peakFriction,
                               settings_.tyre.peakSlipAngle);
  drive_.steerAngle = drive_.steerInput * share * settings_.steering.maxSteerAngle;

  throttle = std::isfinite(in.throttle) ? std::clamp(in.throttle, 0.0f, 1.0f) : 0.0f;
  brake = std::isfinite(in.brake) ? std::clamp(in.brake, 0.0f, 1.0f) : 0.0f;
  if (flags.automatic) {
    const GearboxSettings& g = settings_.gearbox;
    const bool inReverse = drive_.gear < g.neutral;
    // The automatic reverses on the brake pedal once the car has stood for a moment, and
    // drives off on the throttle; in reverse the pedals swap roles.
    standing_ = std::fabs(forwardSpeed) < 0.3f ? standing_ + dt : 0.0f;
    const bool stood = standing_ >= 0.4f;
    // Reverse is the gear just below neutral, so it needs neutral above 0. The gear is written
    // directly here, without the shift timer or shift count that UpdateGearbox handles.
    if (!inReverse && brake > 0.1f && throttle < 0.1f && stood && g.neutral > 0 && !drive_.changingGear) {
      drive_.gear = g.neutral - 1;
    } else if (inReverse && throttle > 0.1f && brake < 0.1f && (stood || forwardSpeed > 0.3f) && !drive_.changingGear) {
      drive_.gear = FirstGear(g);
    } else if (drive_.gear == g.neutral) {
      drive_.gear = FirstGear(g);
    }
    // Swapped last because the conditions above read the pedals as pressed. From here on throttle
    // means drive in the current gear: in reverse, a brake pedal at 0.8 becomes a throttle of 0.8,
    // also for the brakePressed flag set by Step.
    if (drive_.gear < g.neutral) std::swap(throttle, brake);
  }
}

// A shift writes the new gear at once; changingGear then keeps the drivetrain open and the
// throttle cut in SolveWheels until shiftTimer runs out. With a shiftTime of 0 the change is
// complete immediately.
void VehicleCore::UpdateGearbox(float dt, const DriverInput& in, const DrivingFlags& flags, float throttle) {
  const GearboxSettings& g = settings_.gearbox;
  drive_.sinceShift += dt;
  if (drive_.changingGear) {
    drive_.shiftTimer -= dt;
    if (drive_.shiftTimer <= 0) drive_.changingGear = false;
  }
  if (!IsValidGear(g, drive_.gear)) drive_.gear = g.neutral;
  int target = drive_.gear;
  if (flags.automatic) {
    // The extra 0.4 s stops the automatic from hunting between gears: with a shiftTime of 0.2,
    // more than 0.6 s must pass between its shifts. Neutral and reverse are left to UpdateInputs.
    if (!drive_.changingGear && drive_.gear > g.neutral && drive_.sinceShift > g.shiftTime + 0.4f) {
      const auto shares = DriveShares(flags.layout);
      float wheelW = 0;
      for (size_t i = 0; i < 4; ++i) wheelW += shares[i] * wheels_[i].angularVelocity;
      target = AutomaticGear(g, {drive_.gear, RadPerSecToRpm(wheelW), throttle});
    }
  } else if (in.targetGear != drive_.gear && IsValidGear(g, in.targetGear) && !drive_.changingGear) {
    target = in.targetGear;
  }
  if (target != drive_.gear) {
    drive_.lastShiftRPM = drive_.rpm;
    drive_.gear = target;
    drive_.changingGear = g.shiftTime > 0;
    drive_.shiftTimer = g.shiftTime;
    drive_.sinceShift = 0;
    ++drive_.shiftCount;
  }
}

// Works in two passes, since the anti-roll force of a wheel needs the compression of its partner.
// The second pass pushes the body up and stores the patch speeds, directions and carried mass that
// SolveWheels reads.
void VehicleCore::ProbeWheels(float dt, const DrivingFlags& flags, VehicleBody& body, const GroundProbe& ground) {
  const Quaternion rot = body.rotation();
  const Vector3 up = rot * Vector3::up();
  const Vector3 pos = body.position();
  std::array<float, 4> springForce{};
  for (int i = 0; i < 4; ++i) {
    WheelState& w = wheels_[static_cast<size_t>(i)];
    const AxleSettings& a = axleOf(i);
    w.travel = std::max(0.02f, a.suspension.travel + flags.suspensionTravelOffset[i < 2 ? 0 : 1]);
    w.steerAngle = a.steered ? drive_.steerAngle : 0.0f;
    const Vector3 origin = pos + rot * WheelMount(i);
    GroundHit hit;
    // The ray starts at the mount, so it must cover the full droop plus the wheel radius to find a
    // road the tyre can touch.
    const float reach = w.travel + a.wheelRadius;
    w.grounded = ground.Cast(origin, -up, reach, hit);
    w.groundObject = w.grounded ? hit.object : nullptr;
    if (!w.grounded) {
      // A hanging wheel sits at full droop, and losing contact drops its friction anchors so that
      // landing starts a new one.
      w.compression = 0;
      w.center = origin - up * w.travel;
      w.localCenter = WheelMount(i) - Vector3::up() * w.travel;
      w.load = 0;
      w.anchoredSide = w.anchoredRoll = false;
      continue;
    }
    // With travel 0.2 and radius 0.33, a hit at 0.43 gives 0.10 of compression. The value may
    // exceed the travel, which is what brings in the bump stop, while the wheel centre below stops
    // at the end of the travel.
    w.compression = std::clamp(reach - hit.distance, 0.0f, w.travel + a.wheelRadius);
    w.center = origin - up * (w.travel - std::min(w.compression, w.travel));
    w.localCenter = WheelMount(i) - Vector3::up() * (w.travel - std::min(w.compression, w.travel));
    w.contactPoint = hit.point;
    w.contactNormal = hit.normal;
    // How fast the mount closes on the road, measured along the road normal: the body's
    // own axis would read a pitched car's forward speed as compression.
    const float cosine = std::max(0.2f, Vector3::Dot(up, hit.normal));
    // The minus sign makes approaching the road positive. Dividing by the cosine turns speed along
    // the normal into speed along the suspension axis, and its floor of 0.2 limits that to a
    // factor of 5.
    const float compressionSpeed = -Vector3::Dot(body.GetPointVelocity(origin), hit.normal) / cosine;
    springForce[static_cast<size_t>(i)] = SuspensionForce(a.suspension, w.compression, compressionSpeed);
  }
  // Anti-roll bars move load from the more compressed wheel of an axle to the other.
  for (int axle = 0; axle < 2; ++axle) {
    const int l = axle * 2, r = l + 1;
    const AxleSettings& a = axle == 0 ? settings_.front : settings_.rear;
    // With 8000 N/m and compressions of 0.10 and 0.06, the more compressed wheel gains 320 N of
    // upward push and the other loses 320 N, which resists roll. A wheel in the air counts as 0
    // compression, so its grounded partner still feels the bar.
    const float diff = (wheels_[static_cast<size_t>(l)].compression - wheels_[static_cast<size_t>(r)].compression) * a.suspension.antiRoll;
    if (wheels_[static_cast<size_t>(l)].grounded) springForce[static_cast<size_t>(l)] += diff;
    if (wheels_[static_cast<size_t>(r)].grounded) springForce[static_cast<size_t>(r)] -= diff;
  }
  const Quaternion bodyRot = rot;
  for (int i = 0; i < 4; ++i) {
    const size_t k = static_cast<size_t>(i);
    WheelState& w = wheels_[k];
    if (!w.grounded) {
      vLong_[k] = vLat_[k] = loadMass_[k] = 0;
      continue;
    }
    // Clamped again because the anti-roll term can take a lightly loaded wheel below zero, and a
    // tyre cannot pull on the road.
    const float f = std::max(0.0f, springForce[k]);
    body.AddForceAtPosition(up * f, w.contactPoint);
    // The body is pushed along its own up axis, but tyre grip depends on the part of that force
    // pressing into the road.
    w.load = f * std::max(0.0f, Vector3::Dot(up, w.contactNormal));
    // The wheel's heading, laid onto the road.
    const Vector3 heading = bodyRot * Quaternion::AngleAxis(w.steerAngle, Vector3::up()) * Vector3::forward();
    Vector3 fw = Vector3::ProjectOnPlane(heading, w.contactNormal).normalized();
    // A heading almost parallel to the normal leaves nothing to normalise, so the unprojected
    // heading stands in.
    if (fw.sqrMagnitude() < 0.5f) fw = heading;
    forward_[k] = fw;
    side_[k] = Vector3::Cross(w.contactNormal, fw).normalized();
    const Vector3 pv = body.GetPointVelocity(w.contactPoint);
    vLong_[k] = Vector3::Dot(pv, forward_[k]);
    vLat_[k] = Vector3::Dot(pv, side_[k]);
    // Mass carried by this wheel, 400 kg for 3924 N; the solver uses it to limit forces to what
    // one step can stop.
    loadMass_[k] = w.load / kGravity;
    // The speed floor keeps the angle small at a crawl: 0.1 m/s sideways with no forward speed
    // reads as 2.9 degrees, not 90.
    w.slipAngle = std::atan2(vLat_[k], std::max(std::fabs(vLong_[k]), kMinAngleSpeed)) * kRad2Deg;
  }
  (void)dt;
}

void VehicleCore::ApplyBodyAids(float dt, const DrivingFlags& flags, VehicleBody& body) {
  const Quaternion rot = body.rotation();
  const Vector3 up = rot * Vector3::up();
  const Vector3 fwd = rot * Vector3::forward();
  const Vector3 right = rot * Vector3::right();
  const Vector3 v = body.velocity();
  const float vf = Vector3::Dot(v, fwd), vs = Vector3::Dot(v, right);
  const float speed = std::sqrt(vf * vf + vs * vs);
  yawRate_ = Vector3::Dot(body.angularVelocity(), up) * kRad2Deg;
  // Below 1 m/s the direction of travel is mostly noise, so the slip angle reads 0.
  bodySlipAngle_ = speed > 1 ? std::atan2(vs, std::fabs(vf)) * kRad2Deg : 0.0f;
  const float yawInertia = body.inertiaTensor().y;
  const bool grounded = GroundedWheels() >= 3;
  const float desired = DesiredYawRate(drive_.steerAngle, vf, settings_.wheelbase(), settings_.tyre.peakFriction);

  // Cleared on each call, even in the air, so that an earlier stability action does not linger in
  // SolveWheels.
  espBrake_ = {0, 0, 0, 0};
  espThrottle_ = 1;
  if (flags.ESP && grounded && vf > 0) {
    const EspAction a = StabilityControl(settings_.aids, yawRate_, desired, vf);
    espBrake_ = a.brake;
    espThrottle_ = a.throttleShare;
  }
  if (!grounded) return;
  // Slow driving: damp the yaw so the car settles instead of pirouetting.
  const float dampSpeed = flags.dampAbsRoadVelo / 3.6f;
  if (speed < dampSpeed && dampSpeed > 0) {
    // Fades linearly with speed: with a limit of 18 km/h, which is 5 m/s, the damping is full at
    // rest, half at 2.5 m/s and gone at 5. Multiplying by the yaw inertia makes the gain a rate
    // per second, whatever the size of the car.
    const float k = settings_.assist.lowSpeedYawDamping * (1 - speed / dampSpeed);
    body.AddTorque(up * (-k * yawInertia * yawRate_ / kRad2Deg));
  }
  if (flags.arcade && speed > 3 && vf > 0) {
    // Pull the yaw rate towards what the steering asks for and take out the sideways speed,
    // never more than one step can undo.
    if (std::fabs(bodySlipAngle_) > settings_.assist.activeSlipAngle || std::fabs(yawRate_ - desired) > 5) {
      // At a dt of 0.02 the cap is 25 per second, so this torque corrects at most half of the yaw
      // error in a step and does not overshoot. The lateral gain below is capped in the same way.
      const float yawGain = std::min(settings_.assist.yawGain, 0.5f / dt);
      body.AddTorque(up * (-yawGain * yawInertia * (yawRate_ - desired) / kRad2Deg));
      const float latGain = std::min(settings_.assist.lateralGain, 0.5f / dt);
      body.AddForceAtPosition(right * (-latGain * body.mass() * vs), body.worldCenterOfMass());
    }
  }
}

// Body motion is held fixed for the whole step while wheel and engine speeds advance in short
// sub-steps, because light wheels react far faster than the car. Tyre forces are summed over the
// sub-steps and reach the body once, as an average.
void VehicleCore::SolveWheels(float dt, float throttle, float brake, float handbrake, const DrivingFlags& flags,
                              VehicleBody& body) {
  const MotorSettings& m = settings_.motor;
  const GearboxSettings& g = settings_.gearbox;
  const TyreSettings& t = settings_.tyre;
  const auto shares = DriveShares(flags.layout);
  const float ratio = TotalRatio(g, drive_.gear);
  const bool inGear = ratio != 0 && !drive_.changingGear;
  // A dt of 0.02 gives 10 sub-steps of 0.002 s; h is then adjusted so that they fill dt exactly.
  const int n = std::max(1, static_cast<int>(std::lround(dt / kSubStep)));
  const float h = dt / static_cast<float>(n);

  std::array<float, 4> sumFx{}, sumFy{};
  std::array<float, 4> radius{}, inertia{}, brakeCap{}, rolling{};
  for (size_t i = 0; i < 4; ++i) {
    const AxleSettings& a = axleOf(static_cast<int>(i));
    radius[i] = a.wheelRadius;
    inertia[i] = std::max(0.05f, a.wheelInertia);
    brakeCap[i] = brake * a.brakeTorque + handbrake * a.handbrakeTorque + espBrake_[i];
    // Rolling resistance is treated as a weak brake, so it can slow a wheel to rest but not turn
    // it backwards.
    rolling[i] = t.rollingResistance * wheels_[i].load * a.wheelRadius;
  }
  const float clutchCap = g.clutchTorqueFactor * drive_.maxTorque;
  float throttleOut = throttle;

  for (int step = 0; step < n; ++step) {
    std::array<float, 4> fx{}, fy{}, stiff{};
    float maxDrivenSlip = 0;
    for (size_t i = 0; i < 4; ++i) {
      WheelState& w = wheels_[i];
      if (!w.grounded) continue;
      const float slipVel = w.angularVelocity * radius[i] - vLong_[i];
      const float denom = std::max(std::fabs(vLong_[i]), kMinSlipSpeed);
      w.slipRatio = slipVel / denom;
      const TyreForce f = CombinedTyreForce(t, w.slipRatio, w.slipAngle, w.load);
      // Never more force than brings the patch to rest against the road in one step.
      const float limX = loadMass_[i] * std::fabs(slipVel) / dt;
      const float limY = loadMass_[i] * std::fabs(vLat_[i]) / dt;
      // The limits divide by dt, not h, because the body feels the averaged force for the whole
      // step: 400 kg sliding at 0.1 m/s may get up to 2000 N.
      fx[i] = std::clamp(f.longitudinal, -limX, limX);
      fy[i] = std::clamp(f.lateral, -limY, limY);
      // Local stiffness of the force against rim speed, for the implicit wheel update.
      const float linear = 2 * t.peakFriction * w.load / std::max(t.peakSlipRatio, 1e-3f) / denom;
      // The linear value is the slope at zero slip, where the friction curve rises at 2. Beyond
      // the peak the force per unit of slip is lower, so the smaller ratio is used; near zero slip
      // that ratio would divide by almost nothing.
      stiff[i] = std::fabs(slipVel) > 1e-4f ? std::min(linear, std::fabs(fx[i] / slipVel)) : linear;
      // The sign of the ratio makes wheelspin count as positive for a negative ratio too.
      if (shares[i] > 0) maxDrivenSlip = std::max(maxDrivenSlip, w.slipRatio * Sign(ratio));
    }
    // Engine and clutch.
    float engineThrottle = throttle * espThrottle_;
    if (flags.TCS) engineThrottle *= TcsThrottleShare(settings_.aids, maxDrivenSlip);
    if (drive_.changingGear) engineThrottle = 0;
    throttleOut = engineThrottle;
    const float rpm = RadPerSecToRpm(engineW_);
    const float engineTorque = MotorTorque(m, rpm, engineThrottle, drive_.maxTorque, drive_.maxPower);
    float engage = 0;
    if (inGear) {
      // The clutch closes with engine speed: idling at 800 and fully engaging at 1600, it is half
      // closed at 1200 rpm. Near idle it opens, so slow wheels do not drag the engine down. The
      // pedal scales the result.
      engage = std::clamp((rpm - m.idleRPM) / std::max(1.0f, g.clutchEngageRPM - m.idleRPM), 0.0f, 1.0f);
      engage *= 1 - std::clamp(clutchPedal_, 0.0f, 1.0f);
    }
    std::array<float, 4> J{}, a0{};
    for (size_t i = 0; i < 4; ++i) {
      // Adding the tyre's stiffness to the inertia makes the update implicit. With inertia 1.2, h
      // 0.002, radius 0.33 and stiffness 4000, J becomes about 2.07; with the bare inertia, the
      // rim could overshoot road speed and oscillate.
      J[i] = inertia[i] + h * radius[i] * radius[i] * stiff[i];
      a0[i] = (-fx[i] * radius[i]) / J[i];
    }
    float clutchTorque = 0;
    if (engage > 0) {
      float wIn = 0, aIn = 0, k = 0;
      for (size_t i = 0; i < 4; ++i) {
        if (shares[i] <= 0) continue;
        wIn += shares[i] * wheels_[i].angularVelocity;
        aIn += shares[i] * a0[i];
        k += shares[i] * shares[i] / J[i];
      }
      wIn *= ratio;
      aIn *= ratio;
      const float eff = g.efficiency;
      const float I = std::max(0.01f, m.inertia);
      // Torque that would bring engine and gearbox input to the same speed by the end of the
      // sub-step. The numerator is their predicted speed difference, the denominator how much one
      // N·m closes it from both sides. The ratio and shares are squared because they act once on
      // the torque going out and once on the wheel speed coming back.
      const float need = (engineW_ - wIn + h * engineTorque / I - h * aIn) / (h / I + h * ratio * ratio * eff * k);
      const float cap = engage * clutchCap;
      // Beyond the cap the clutch slips. A negative torque is engine braking, with the wheels
      // driving the engine.
      clutchTorque = std::clamp(need, -cap, cap);
    }
    drive_.clutch = engage;
    // Wheels: implicit against the tyre, brakes as friction that can hold them still.
    for (size_t i = 0; i < 4; ++i) {
      WheelState& w = wheels_[i];
      const float drive = clutchTorque * ratio * g.efficiency * shares[i];
      float absShare = 1;
      if (flags.ABS && w.grounded) absShare = AbsBrakeShare(settings_.aids, w.slipRatio, vLong_[i]);
      // Pulling the handbrake takes the rear wheels out of ABS so they can lock; the front wheels
      // keep it.
      const float brakeT = brakeCap[i] * (i < 2 || handbrake <= 0 ? absShare : 1.0f) + rolling[i];
      const float free = w.angularVelocity + h * (drive + (w.grounded ? -fx[i] * radius[i] : 0.0f)) / J[i];
      const float stop = h * brakeT / J[i];
      // Brakes oppose motion but cannot reverse it: if they could remove more speed than the wheel
      // has, it stops at exactly 0. It counts as locked only when real brake torque takes part,
      // since rolling resistance alone must not pin a standing car.
      if (std::fabs(free) <= stop) {
        w.angularVelocity = 0;
        w.locked = brakeT > rolling[i] + 1e-3f;
      } else {
        w.angularVelocity = free - Sign(free) * stop;
        w.locked = false;
      }
      sumFx[i] += fx[i];
      sumFy[i] += fy[i];
    }
    engineW_ += h * (engineTorque - clutchTorque) / std::max(0.01f, m.inertia);
    // The engine cannot turn backwards, and it is held to 5% above maxRPM even when the wheels
    // drive it.
    engineW_ = std::clamp(engineW_, 0.0f, RpmToRadPerSec(m.maxRPM * 1.05f));
  }
  drive_.throttle = throttleOut;
  drive_.rpm = RadPerSecToRpm(engineW_);

  // Forces on the body: tyre forces averaged over the sub-steps, or the friction anchors
  // while the car stands.
  for (size_t i = 0; i < 4; ++i) {
    WheelState& w = wheels_[i];
    if (!w.grounded) {
      w.longitudinalForce = w.lateralForce = w.skid = 0;
      // The sub-steps still spin a wheel in the air, so its drawn angle keeps moving. fmod keeps
      // the sign, so the angle may be negative.
      w.spinAngle = std::fmod(w.spinAngle + w.angularVelocity * dt * kRad2Deg, 360.0f);
      continue;
    }
    float fxAvg = sumFx[i] / static_cast<float>(n);
    float fyAvg = sumFy[i] / static_cast<float>(n);
    const float patchSpeed = std::sqrt(vLong_[i] * vLong_[i] + vLat_[i] * vLat_[i]);
    const bool holdSide = patchSpeed < kAnchorSpeed;
    // A standing wheel holds sideways whether or not it is braked, but holds along its heading
    // only while locked.
    const bool holdRoll = holdSide && w.locked;
    if (!holdSide) {
      w.anchoredSide = w.anchoredRoll = false;
    } else {
      // The anchor is set once, when a hold begins, and kept while either flag stays set.
      // Resetting it each step would remove the spring's memory and let the car creep down a
      // slope.
      if (!w.anchoredSide && !w.anchoredRoll) w.anchor = w.contactPoint;
      Vector3 d = w.contactPoint - w.anchor;
      float dLong = Vector3::Dot(d, forward_[i]);
      const float dLat = Vector3::Dot(d, side_[i]);
      if (!holdRoll) {
        // Rolling freely: the anchor follows along the wheel's heading.
        w.anchor += forward_[i] * dLong;
        dLong = 0;
      }
      // Spring and damper scale with the carried mass and dt, so the hold behaves alike for light
      // and heavy cars at different step sizes. For 400 kg and a dt of 0.02, k is 122500 N/m and c
      // is 10000 N·s/m.
      const float k = loadMass_[i] * (0.35f / dt) * (0.35f / dt);
      const float c = loadMass_[i] * 0.5f / dt;
      const float aLat = -k * dLat - c * vLat_[i];
      const float aLong = holdRoll ? -k * dLong - c * vLong_[i] : fxAvg;
      const float limit = t.peakFriction * w.load;
      // Both directions share one friction limit. When it is exceeded, the averaged tyre forces
      // computed above stay in use, and a later slow step sets a new anchor.
      if (aLat * aLat + aLong * aLong > limit * limit) {
        w.anchoredSide = w.anchoredRoll = false;  // breaks away: the tyre model takes over
      } else {
        w.anchoredSide = true;
        w.anchoredRoll = holdRoll;
        fyAvg = aLat;
        fxAvg = aLong;
      }
    }
    w.longitudinalForce = fxAvg;
    w.lateralForce = fyAvg;
    body.AddForceAtPosition(forward_[i] * fxAvg + side_[i] * fyAvg, w.contactPoint);
    const float slipVel = std::sqrt(std::pow(w.angularVelocity * radius[i] - vLong_[i], 2.0f) + vLat_[i] * vLat_[i]);
    // Combined spin and sideways slip up to 2 m/s is silent; 6 m/s gives 0.5, and 10 m/s or more
    // gives 1.
    w.skid = std::clamp((slipVel - 2.0f) / 8.0f, 0.0f, 1.0f);
    w.spinAngle = std::fmod(w.spinAngle + w.angularVelocity * dt * kRad2Deg, 360.0f);
  }
}

}  // namespace tv::vehicle
