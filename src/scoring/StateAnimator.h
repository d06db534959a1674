// A small state machine for interface animations: it rests in its first state
// ("Idle"), a trigger starts the state of that name, and a timed state returns to
// the resting one when its length has run out. While a state plays, its target
// group blinks (alpha toggles at `blinkRate`), which makes the lives icon flash
// during the grace time after a lost life.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class CanvasGroup;

struct AnimatorState {
  std::string name;    // the trigger that starts it, and the name IsInState asks for
  float length = 0;    // s of game time; 0 rests until the next trigger
};

class StateAnimator : public Component {
 public:
  void Update() override;

  // Starts the state named `trigger`; an unknown trigger is logged and ignored.
  void SetTrigger(std::string_view trigger);
  bool IsInState(std::string_view state) const;
  const std::string& currentState() const;

  std::vector<AnimatorState> states{{"Idle", 0}, {"blink", 1.5f}};  // the first is the resting state
  Ref<CanvasGroup> blinkTarget;  // flashes while a timed state plays; may be empty
  float blinkRate = 8;           // toggles per second, default 8
  float stateTime = 0;           // s spent in the current state

 private:
  void Enter(size_t index);
  size_t current_ = 0;
};

}  // namespace tv
