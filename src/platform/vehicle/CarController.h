// The car controller: takes the driver's inputs through its input hook (GetInput, which
// a game controller overrides), and steps the car's simulation every physics step. When
// a car carries several controllers (touch and keyboard), the first enabled one steps
// the car and their inputs are combined; its driving-aid flags apply.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/VehicleCore.h"
#include "platform/vehicle/WheelPose.h"

namespace tv {
class RigidBody;
}

namespace tv::vehicle {

class Drivetrain;
class Axles;
class CarDynamics;

class CarController : public Component {
 public:
  // Driving aids and input shaping, set by the run start and the settings.
  bool ABS = true;               // anti-lock brakes
  bool ESP = true;               // stability control
  bool TCS = true;               // traction control
  bool smoothInput = true;       // steering follows the input over steerTime / steerReleaseTime
  bool steerAssistance = true;   // steering angle limited at speed
  float steerTime = 0.6f;        // s for a full sweep away from the centre, 0..5
  float steerReleaseTime = 0.19f;  // s for a full sweep back, 0..5

  // Results of the last step.
  float steerInput = 0;          // −1..1, the smoothed steering
  bool brakeKey = false;         // the brakes are applied (brake lights)
  bool reverse = false;          // a reverse gear is in (reversing lights)

  // The input hook: the driver's inputs for this step. Steering may lie outside −1..1
  // (it counts as full lock); targetGear is a gear index for the manual gearbox.
  virtual void GetInput(float& throttleInput, float& brakeInput, float& steerInput_, float& handbrakeInput,
                        float& clutchInput, bool& startEngine, int& targetGear);

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // One step of the car now (called from FixedUpdate by the stepping controller).
  void StepCar(float dt);

 protected:
  Drivetrain* drivetrain() const;

 private:
  DriverInput GatherInput();
  void PushResults(float dt);

  Ref<Drivetrain> drivetrain_;
  Ref<Axles> axles_;
  Ref<CarDynamics> dynamics_;
  Ref<RigidBody> body_;
  std::array<int, 4> lastSkid_{-1, -1, -1, -1};
  // The wheels before the last step and how far each rolled in it, for their drawn pose.
  std::array<WheelPose, 4> beforeStep_{};
  std::array<float, 4> stepSpin_{};  // degrees, unwrapped
  bool stepped_ = false;
  bool warned_ = false;
};

}  // namespace tv::vehicle
