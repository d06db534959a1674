/*
 * Plays named states by time: a trigger enters one, and Update blinks the target until the state's
 * length returns it to the first.
 */
#include "scoring/StateAnimator.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace tv {

namespace {
// currentState returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoState;
}

const std::string& StateAnimator::currentState() const {
  return current_ < states.size() ? states[current_].name : kNoState;
}

bool StateAnimator::IsInState(std::string_view state) const { return currentState() == state; }

void StateAnimator::SetTrigger(std::string_view trigger) {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == trigger) return Enter(i);
  Log::Warning("animator: no state for the trigger '" + std::string(trigger) + "'", name());
}

void StateAnimator::Enter(size_t index) {
  current_ = index;
  stateTime = 0;
  // Full alpha again, as the blink may have stopped in its dim half.
  if (blinkTarget) blinkTarget->alpha = 1;
}

void StateAnimator::Update() {
  if (current_ == 0 || current_ >= states.size()) return;
  stateTime += time().deltaTime();
  const float length = states[current_].length;
  if (length > 0 && stateTime >= length) {
    Enter(0);
    return;
  }
  // At 8 toggles per second, 0.1 s gives step 0 (bright) and 0.2 s gives step 1 (dim).
  if (blinkTarget) blinkTarget->alpha = static_cast<int>(std::floor(stateTime * blinkRate)) % 2 == 0 ? 1.0f : 0.25f;
}

}  // namespace tv
