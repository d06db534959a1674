// The run's clock settings: the fixed physics step that the graphics level chose and
// the time scale. Whatever changes the scale for a while (pause, slow motion) puts
// the clock back through Restore, so the step never depends on who restored it.
//
//   RunClock::SetStep(level.timeStep);        // the graphics level, at the run start
//   RunClock::SetScale(engine().time(), 0.3f);  // slow motion: the step stays
//   RunClock::Restore(engine().time());         // scale 1 and the level's step
#pragma once

namespace tv {

struct Time;

class RunClock {
 public:
  // s, the graphics level's fixed physics step; 0 until a run start set it.
  static float Step() { return step_; }
  static void SetStep(float seconds) { step_ = seconds; }
  // Sets the time scale; the physics step stays the level's.
  static void SetScale(Time& time, float scale);
  // Scale 1 and the level's step (the engine's own step while no level set one).
  static void Restore(Time& time) { SetScale(time, 1); }

  // The stored step itself, for the facade that the game controller's static names.
  static constexpr float& StepField() { return step_; }

 private:
  static inline float step_ = 0;
};

}  // namespace tv
